#pragma once
// The scene's holder of the object templates a level is built from.
#include "engine/engine.h"

namespace rf {

class GridPiece;

class Engine : public Component {
public:
    TypedTemplate<GridPiece> gridPieceTemplate;
};

}  // namespace rf
