/*
 * Implements the object tree: moving objects between parents, converting between local and world
 * space, switching subtrees on and off, and handing component routines and delayed calls to the
 * world. An object is owned by its parent's child list or by the world's root list, so a move
 * transfers ownership between lists. World-space values are computed on demand by walking up the
 * parents, whereas the active state is cached per object and refreshed downwards. The world hears
 * of an active or enabled change only after the flags are up to date.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace rf {

// ---- Transform ----

Transform* Transform::parent() const {
    return m_owner.m_parent ? &m_owner.m_parent->transform() : nullptr;
}
int Transform::childCount() const { return static_cast<int>(m_owner.m_children.size()); }
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &m_owner.m_children[static_cast<size_t>(index)]->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == m_owner.m_parent) return;
    for (SceneObject* p = np; p; p = p->m_parent)
        if (p == &m_owner) return;  // would make a cycle
    // These read through the current parent chain, so they must be taken before m_parent changes.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = m_owner.activeInHierarchy();

    auto& from = m_owner.m_parent ? m_owner.m_parent->m_children : m_owner.m_world.m_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == &m_owner; });
    if (it == from.end()) return;
    // Ownership leaves the slot before the erase; erasing a slot that still held the object would
    // destroy it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    auto& to = np ? np->m_children : m_owner.m_world.m_roots;
    to.push_back(std::move(self));
    m_owner.m_parent = np;
    m_owner.RefreshActiveInHierarchy();
    m_owner.m_world.HierarchyChanged();

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides out the new parent's scale per axis: a world scale of 2 under a parent of 4
        // needs a local scale of 0.5. Where the parent's axis is 0, the world value is kept to
        // avoid dividing by zero.
        Vec3 ps = np ? np->transform().lossyScale() : Vec3::One();
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Comes last, so whatever it triggers sees the new parent and the final pose.
    m_owner.m_world.OnActiveChanged(&m_owner, wasActive);
}

int Transform::GetSiblingIndex() const {
    auto& list = m_owner.m_parent ? m_owner.m_parent->m_children : m_owner.m_world.m_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &m_owner) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = m_owner.m_parent ? m_owner.m_parent->m_children : m_owner.m_world.m_roots;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index is the place after removal: moving A to 1 in [A, B, C] leaves [B, C], then gives
    // [B, A, C]. The upper bound of size - 1 is therefore the end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    m_owner.m_world.HierarchyChanged();
}
// Relies on the clamp in SetSiblingIndex to bring the huge index down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : m_owner.m_children) {
        if (c->name == head) {
            if (slash == std::string::npos) return &c->transform();
            // Siblings may share a name, so if the rest of the path fails under this one, the
            // search goes on to the next.
            if (auto* t = c->transform().Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotate, then translate; InverseTransformPoint undoes these in the opposite
    // order, so the two must change together.
    Vec3 inParent = localPosition + localRotation * Vec3::Scale(localScale, p);
    return parent() ? parent()->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    Vec3 inParent = parent() ? parent()->InverseTransformPoint(w) : w;
    Vec3 v = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to 0 has no inverse; its coordinate becomes 0 rather than infinite.
    auto inv = [](float s) { return s != 0 ? 1.f / s : 0.f; };
    return {v.x * inv(localScale.x), v.y * inv(localScale.y), v.z * inv(localScale.z)};
}

Vec3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition) : localPosition; }
void Transform::SetPosition(Vec3 w) { localPosition = parent() ? parent()->InverseTransformPoint(w) : w; }
Quat Transform::rotation() const { return parent() ? parent()->rotation() * localRotation : localRotation; }
void Transform::SetRotation(Quat w) {
    // World rotation is parent * local, so local is the parent's inverse * world. Normalizing
    // limits the rounding error of the product.
    localRotation = parent() ? (parent()->rotation().Inverse() * w).Normalized() : w;
}
Vec3 Transform::lossyScale() const {
    return parent() ? Vec3::Scale(parent()->lossyScale(), localScale) : localScale;
}

// ---- SceneObject ----

namespace {
// A dropped level's objects are cold by the time they go: asking for the next one while this
// one is torn down overlaps the waits. Same order as the lists' own destructors.
template <class List>
void ReleaseInOrder(List& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 1 < list.size()) __builtin_prefetch(list[i + 1].get(), 1);
        list[i].reset();
    }
}
}  // namespace

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), m_world(world), m_transform(*this) {}
SceneObject::~SceneObject() {
    // Components go first, so their destructors run while the child objects still exist.
    ReleaseInOrder(m_components);
    ReleaseInOrder(m_children);
}

void SceneObject::RefreshActiveInHierarchy() {
    // Relies on the parent's cached flag, so a parent must be refreshed before its children; the
    // recursion sets this flag before descending.
    bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;  // the subtree below agrees already
    m_activeInHierarchy = now;
    for (auto& ch : m_children) ch->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Under an inactive parent only m_activeSelf changes and the hierarchy flag stays false; the
    // old value lets the world tell the two cases apart.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    m_world.OnActiveChanged(this, was);
}

void SceneObject::BuildWhenShown(void (*build)(SceneObject&)) {
    m_buildWhenShown = build;
    if (activeInHierarchy()) RunPendingBuild();
}

void SceneObject::RunPendingBuild() {
    auto build = m_buildWhenShown;
    if (!build) return;
    // Cleared before the call, so a build that re-enters here does not run twice, and one that
    // throws is not tried again.
    m_buildWhenShown = nullptr;
    try {
        build(*this);
    } catch (const std::exception& e) {
        Log::Error("building the parts of " + name + ": " + e.what());
    }
}

void SceneObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    // The back pointer and hooks must be set before the world is told, because the component's own
    // world() goes through m_object.
    raw->m_object = this;
    raw->m_hooks = hooks;
    m_components.push_back(std::move(c));
    m_world.OnComponentAttached(raw);
}

SceneObject* SceneObject::FindDescendant(const std::string& n) const {
    for (auto& c : m_children) {
        if (c->name == n) return c.get();
        if (auto* d = c->FindDescendant(n)) return d;
    }
    return nullptr;
}

std::string SceneObject::Path() const { return m_parent ? m_parent->Path() + "/" + name : name; }

// ---- Component ----

void Component::SetEnabled(bool e) {
    if (m_enabled == e) return;
    m_enabled = e;
    // Before attachment there is no world to tell, so only the flag is stored.
    if (m_object) m_object->world().OnComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& routine) {
    // The handle holds a weak reference: if the state is already gone there is nothing to stop,
    // and the handle is cleared either way.
    if (auto s = routine.State()) world().StopRoutine(s);
    routine.Clear();
}

void Component::StopAllRoutines() { world().StopRoutinesOf(this); }

void Component::RegisterInvokable(const std::string& name, std::function<void()> fn) {
    if (!m_named) m_named = std::make_unique<NamedList>();
    // Registering a name again replaces its function in place, so a name never has two entries.
    for (Named& n : m_named->entries)
        if (n.name == name) {
            n.fn = std::move(fn);
            return;
        }
    m_named->entries.push_back({name, std::move(fn)});
}

// A single call passes -1 where InvokeRepeating passes its interval.
void Component::Invoke(const std::string& name, float delay) { world().ScheduleInvoke(this, name, delay, -1); }
void Component::InvokeRepeating(const std::string& name, float delay, float repeat) {
    world().ScheduleInvoke(this, name, delay, repeat);
}
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(this, &name); }
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(this, name); }

// The result points into the entries vector, so a later RegisterInvokable can leave it dangling.
const Component::Named* Component::FindNamed(const std::string& name) const {
    if (!m_named) return nullptr;
    for (const Named& n : m_named->entries)
        if (n.name == name) return &n;
    return nullptr;
}

bool Component::HasNamed(const std::string& name) const { return FindNamed(name) != nullptr; }

bool Component::CallNamed(const std::string& name) {
    const Named* named = FindNamed(name);
    if (!named) return false;
    auto fn = named->fn;  // copy: the call may re-register
    fn();
    return true;
}

}  // namespace rf
