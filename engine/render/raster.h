#pragma once
// Images made by code: the procedural textures materials name and the sprite shapes.
#include <string>

#include "engine/render/png.h"
#include "engine/ui/sprites.h"

namespace tg {

// A tiling texture of size x size; unknown names give white.
RgbaImage makeProceduralTexture(const std::string& name, int size);
// White shape on transparent, anti-aliased, size x size.
RgbaImage rasterizeSprite(SpriteShape shape, int size);
// Share of a sprite cell that is corner on each side when it is stretched (9-slice).
float spriteBorder(SpriteShape shape);

}  // namespace tg
