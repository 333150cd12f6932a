/*
 * Turns stored paint choices into materials on a bike model. applyStored drives it at start:
 * slider triples recolour the bike's own part materials, then swatches and special paints replace
 * the material lists of tagged pieces. Pieces are found by tag through the object tree, and the
 * names of tags, store keys and materials come from one table indexed by part.
 */
#include "game/garage/paint.h"

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/render/render_components.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"

namespace tg::paint {

namespace {

// The rows must stay in the order of the Part enum, because info uses the part number as the index
// without a range check. The front rim has tag "rim" but colour word "rim1color", and the rear has
// "rim1" but "rim2color".
constexpr std::array<PartInfo, kParts> kInfo = {{
    {"chassis", "chassiscolor", "paintmopochassis", "chassis"},
    {"rim", "rim1color", "paintmoporim", "rim"},
    {"rim1", "rim2color", "paintmoporim1", "rim2"},
    {"body", "bodycolor", "paintmopobody", "paint"},
    {"seat", "seatcolor", "paintmoposeat", "seat"},
    {"cage", "cagecolor", "paintmopocage", "cage"},
}};

// Walks depth first and tests the starting object too, so a tagged root is part of the result.
void collectTagged(Object& o, const char* tag, std::vector<Object*>& out) {
  if (o.tag() == tag) out.push_back(&o);
  for (Object* c : o.children()) collectTagged(*c, tag, out);
}

std::string swatchName(int c) { return "swatch" + std::to_string(c); }

}  // namespace

const PartInfo& info(int part) { return kInfo[static_cast<size_t>(part)]; }

MaterialRef partMaterial(Scene& s, int bike, int part) {
  // Bike 7 and Body give "mopo7_paint".
  return MaterialLibrary::of(s).find("mopo" + std::to_string(bike) + "_" + info(part).material);
}

void markPainted(SaveStore& st, int bike, int part) {
  st.setInt(keys::numbered(std::string("painted") + info(part).colourWord, bike), 1);
}

std::optional<std::array<float, 3>> storedTriple(const SaveStore& st, int bike, int part) {
  const char* word = info(part).colourWord;
  bool always = part == Chassis || part == FrontRim || part == RearRim;
  // Without the painted mark the stored numbers are ignored, and the caller leaves the part's
  // material colour as it is.
  if (!always && st.getInt(keys::numbered(std::string("painted") + word, bike)) != 1) return std::nullopt;
  return std::array<float, 3>{st.getFloat(keys::bike(bike, word, 1)), st.getFloat(keys::bike(bike, word, 2)),
                              st.getFloat(keys::bike(bike, word, 3))};
}

std::vector<Object*> tagged(Object& root, const char* tag) {
  std::vector<Object*> out;
  collectTagged(root, tag, out);
  return out;
}

// The position in the list is the submesh number, so S stands where the bike's model has the
// visible surface of that part. Models that need a single material get just S.
std::vector<MaterialRef> layout(int part, int bike, const MaterialRef& S, const MaterialRef& M) {
  switch (part) {
    case Chassis:
      if (bike == 1 || bike >= 4) return {M, M, S, M};
      return {S};
    case FrontRim:
      if (bike == 0 || bike == 3) return {M, M, M, S};
      if (bike == 2) return {S};
      return {M, S, M, M};
    default: return {S};
  }
}

void putList(Object& piece, const std::vector<MaterialRef>& list, const MaterialRef& S) {
  auto* r = piece.get<MeshRenderer>();
  if (!r) return;
  size_t submeshes = 1;
  if (const auto* shape = piece.get<MeshShape>()) submeshes = shape->mesh().submeshCount();
  // Finds the first slot holding S. For {M, M, S, M} that is 2, so a piece with two submeshes gets
  // S alone and one with three gets the full list.
  size_t special = 0;
  while (special < list.size() && list[special] != S) ++special;
  // The special slot must be a submesh this piece has, or the piece would show only black.
  if (special >= submeshes) r->setMaterials({S});
  else r->setMaterials(list);
}

void putSpecial(Object& root, int bike, int part, const MaterialRef& S, const MaterialRef& M) {
  if (!S) return;
  // Without a black filler S takes its place, so each slot shows the special paint.
  const std::vector<MaterialRef> list = layout(part, bike, S, M ? M : S);
  for (Object* piece : tagged(root, info(part).tag)) putList(*piece, list, S);
}

void putOwn(Scene& s, Object& root, int bike, int part) {
  MaterialRef own = partMaterial(s, bike, part);
  if (!own) return;
  for (Object* piece : tagged(root, info(part).tag))
    if (auto* r = piece->get<MeshRenderer>()) r->setMaterials({own});
}

void putSwatch(Object& root, int target, const MaterialRef& m) {
  if (!m) return;
  std::vector<const char*> tags;
  // Body swatches go to pieces tagged "body1", not to the "body" tag that special paints use.
  if (target == 0) tags = {"body1"};
  else if (target == 1) tags = {"rim", "rim1"};
  else tags = {"chassis"};
  for (const char* tag : tags)
    for (Object* piece : tagged(root, tag))
      if (auto* r = piece->get<MeshRenderer>()) r->setMaterials({m});
}

void applyStored(Scene& s, Object& root, int bike, const std::vector<MaterialRef>& specials,
                 const MaterialRef& black) {
  const SaveStore& st = s.ctx().store();
  // This recolours the material itself and leaves the pieces' lists alone, so it shows on whatever
  // wears that material.
  for (int p = 0; p < kParts; ++p)
    if (auto t = storedTriple(st, bike, p))
      if (MaterialRef m = partMaterial(s, bike, p)) m->color = colourOf((*t)[0], (*t)[1], (*t)[2]);
  const std::array<const char*, 3> swatchWords = {"bodycolor", "rimcolor", "chassiscolor"};
  // Later passes win: a swatch replaces the recoloured material on its pieces, and a special paint
  // put on the same piece replaces the swatch.
  for (int target = 0; target < 3; ++target) {
    int c = st.getInt(keys::bike(bike, swatchWords[static_cast<size_t>(target)]));
    if (c >= 1 && c <= kSwatches) putSwatch(root, target, swatchMaterial(s, c));
  }
  for (int p = 0; p < kParts; ++p) {
    // Numbers count from 1, so 0 means no special paint and n picks entry n - 1; a number beyond
    // the list is skipped.
    int n = st.getInt(keys::numbered(info(p).specialWord, bike));
    if (n >= 1 && static_cast<size_t>(n) <= specials.size())
      putSpecial(root, bike, p, specials[static_cast<size_t>(n - 1)], black);
  }
}

std::vector<MaterialRef> librarySpecials(Scene& s) {
  std::vector<MaterialRef> out;
  MaterialLibrary& lib = MaterialLibrary::of(s);
  // The search ends at the first missing number: with special1, special2 and special4 present, two
  // are returned.
  for (int i = 1;; ++i) {
    MaterialRef m = lib.find("special" + std::to_string(i));
    if (!m) return out;
    out.push_back(std::move(m));
  }
}

MaterialRef libraryBlack(Scene& s) { return MaterialLibrary::of(s).find("bike_black"); }

MaterialRef swatchMaterial(Scene& s, int colour) { return MaterialLibrary::of(s).find(swatchName(colour)); }

int swatchPrice(int bike, int colour, int current) {
  if (colour >= 12) return current;
  static constexpr int kTable[6][3] = {{5000, 10000, 20000},  {10000, 20000, 40000}, {15000, 30000, 50000},
                                       {20000, 40000, 60000}, {30000, 50000, 80000}, {40000, 60000, 100000}};
  // Colours up to 6 share the first row and 7 to 11 take rows 1 to 5. Colour 9 on bike 7 is row 3,
  // column 1, which costs 40000.
  int row = colour <= 6 ? 0 : colour - 6;
  int column = bike <= 5 ? 0 : bike <= 9 ? 1 : 2;
  return kTable[row][column];
}

}  // namespace paint
