#pragma once
// The bike's paintable parts and how stored paint reaches the models: slider colours recolour
// the bike's own part materials, swatches and special paints go onto the tagged pieces.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"

namespace tg {

class Object;
class Scene;
class SaveStore;

namespace paint {

enum Part { Chassis = 0, FrontRim = 1, RearRim = 2, Body = 3, Seat = 4, Cage = 5 };
inline constexpr int kParts = 6;
inline constexpr int kSwatches = 11;

struct PartInfo {
  const char* tag;          // the model pieces that wear the part's material
  const char* colourWord;   // n + word + 1..3: the slider triple
  const char* specialWord;  // word + n: the special paint number
  const char* material;     // "mopo" + n + "_" + this: the bike's own material of the part
};
const PartInfo& info(int part);

// A stored triple (k1, k2, k3) is red k1, green k3, blue k2.
inline Color colourOf(float k1, float k2, float k3) { return {k1, k3, k2, 1}; }

MaterialRef partMaterial(Scene& s, int bike, int part);
// The triple that colours a part: chassis and rims always have one; body, seat and cage only
// once the player painted them, so a fresh bike keeps its factory colours.
std::optional<std::array<float, 3>> storedTriple(const SaveStore& st, int bike, int part);
// Marks a part as painted by the sliders (the body's first-run triple is no paint job).
void markPainted(SaveStore& st, int bike, int part);

// Every piece below root (hidden choices too) with the tag.
std::vector<Object*> tagged(Object& root, const char* tag);
// Special paint layouts: the list each tagged piece of the part gets; S is special, M black.
std::vector<MaterialRef> layout(int part, int bike, const MaterialRef& S, const MaterialRef& M);
// A list made for a model with more submeshes than this piece has falls back to S alone.
void putList(Object& piece, const std::vector<MaterialRef>& list, const MaterialRef& S);
void putSpecial(Object& root, int bike, int part, const MaterialRef& S, const MaterialRef& M);
// Back to the part's own material.
void putOwn(Scene& s, Object& root, int bike, int part);
// Swatch targets: 0 body ("body1" pieces), 1 rims (both wheels), 2 chassis.
void putSwatch(Object& root, int target, const MaterialRef& m);

// What a garage start or a ride start shows: slider colours, bought swatches, special paints.
void applyStored(Scene& s, Object& root, int bike, const std::vector<MaterialRef>& specials,
                 const MaterialRef& black);

// The shipped special paints ("special1"...) and the black filler, from the scene's library.
std::vector<MaterialRef> librarySpecials(Scene& s);
MaterialRef libraryBlack(Scene& s);
MaterialRef swatchMaterial(Scene& s, int colour);

// Swatch price per slot by bike class; colours 12 and above keep the slot's price.
int swatchPrice(int bike, int colour, int current);

}  // namespace paint
}  // namespace tg
