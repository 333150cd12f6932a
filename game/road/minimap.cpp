/*
 * Keeps two markers and a set of road rectangles on a flat map, and draws a trail behind the
 * pointer. The minimap component owns the three numbers of the world-to-map mapping. It moves the
 * markers every frame once a one second wait is over, while minimaplayout reads the same numbers
 * from its parent one frame after start and places its rectangles with the values of that moment.
 * SC_CursorTrail shares nothing with the map: it builds its own trail object in start and moves it
 * to the pointer each frame.
 */
#include "game/road/minimap.h"

#include <algorithm>
#include <limits>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/input/input.h"
#include "engine/render/effects.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/widgets.h"
#include "game/road/survival_rules.h"

namespace tg {

namespace {
MinimapScale scaleOf(const minimap& m) { return {m.multiplier, m.plusminus, m.plusminus2}; }
}  // namespace

// ---- markers

void minimap::start() { startRoutine(getready()); }

// Runs once from start; until it sets the flag, lateUpdate leaves the markers where the scene put
// them.
Routine minimap::getready() {
  co_await wait(1.0);
  ready = 1;
}

void minimap::lateUpdate() {
  if (ready == 1) check();
}

// Looks the four objects up by name on each call, so one that is created late or replaced is still
// picked up. The two pairs are handled apart: a scene without a finish still gets its rider
// marker.
void minimap::check() {
  Scene& s = scene();
  Object* rider = s.find("mopo");
  Object* finish = s.find("maali");
  Object* marker = s.find("mylocation");
  Object* marker2 = s.find("mylocation2");
  const MinimapScale scale = scaleOf(*this);
  if (rider && marker) {
    marker->setLocalEulerAngles({0, 0, minimapHeading(rider->localEulerAngles().y)});
    minimapx = rider->position().x;
    // The fields hold the plain world x and the negated world z. The marker itself is placed from
    // the full position and the scale, so writing to these fields does not move it.
    minimapy = -rider->position().z;
    marker->setLocalPosition(minimapPoint(rider->position(), scale));
  }
  if (finish && marker2) {
    minimapx2 = finish->position().x;
    minimapy2 = -finish->position().z;
    marker2->setLocalPosition(minimapPoint(finish->position(), scale));
  }
}

void minimap::reflect(TypeBuilder<minimap>& t) {
  t.field("minimapx", &minimap::minimapx)
      .field("minimapy", &minimap::minimapy)
      .field("minimapx2", &minimap::minimapx2)
      .field("minimapy2", &minimap::minimapy2)
      .field("ready", &minimap::ready)
      .field("multiplier", &minimap::multiplier)
      .field("plusminus", &minimap::plusminus)
      .field("plusminus2", &minimap::plusminus2)
      .op("check", &minimap::check);
}

// ---- the map

void minimaplayout::start() { startRoutine(later()); }

// The world piece and the road are in place by the time the rider is.
Routine minimaplayout::later() {
  co_await nextFrame();
  draw();
}

// Works in two passes, because a piece's shade depends on the lowest and highest of all the pieces
// kept. The first measures and clips each road in map units, the second creates the rectangles.
// Nothing is drawn unless the parent has both the mapping and a frame to clip to.
void minimaplayout::draw() {
  Object* parent = object().parent();
  const minimap* map = parent ? parent->get<minimap>() : nullptr;
  const UiRect* frame = parent ? parent->get<UiRect>() : nullptr;
  if (!map || !frame) return;
  const MinimapScale scale = scaleOf(*map);
  // Map points are measured from the middle of the frame: one 200 wide shows x from -100 to 100.
  const float halfW = frame->size[0] / 2, halfH = frame->size[1] / 2;
  struct Piece {
    float x0, x1, y0, y1, height;
  };
  std::vector<Piece> found;
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  std::vector<Object*> roads;
  for (const std::string& tag : surfaces)
    for (Object* o : scene().findAllWithTag(tag)) roads.push_back(o);
  for (Object* road : roads) {
    const MeshShape* shape = road->get<MeshShape>();
    // An empty mesh has to be skipped here, since its box would keep the reversed limits it starts
    // with.
    if (!shape || shape->shape != "road" || shape->mesh().positions.empty()) continue;
    Piece p{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 0};
    float top = std::numeric_limits<float>::lowest();
    // Each vertex is mapped before the limits are taken, so a turned road or a flipped axis still
    // gives a correct box. The box lies square to the map, so a slanting road is shown as the
    // rectangle around it.
    for (const Vec3& v : shape->mesh().positions) {
      const Vec3 w = road->transformPoint(v);
      const Vec3 m = minimapPoint(w, scale);
      p.x0 = std::min(p.x0, m.x), p.x1 = std::max(p.x1, m.x);
      p.y0 = std::min(p.y0, m.y), p.y1 = std::max(p.y1, m.y);
      top = std::max(top, w.y);
    }
    // Pieces wholly outside are dropped before their height is counted, so they do not shift the
    // shades of the visible ones.
    if (p.x1 < -halfW || p.x0 > halfW || p.y1 < -halfH || p.y0 > halfH) continue;
    // The rest are cut at the frame. With halfW 100, a piece from 80 to 130 becomes 80 to 100, so
    // its centre is 90 and its width 20.
    p.x0 = std::max(p.x0, -halfW), p.x1 = std::min(p.x1, halfW);
    p.y0 = std::max(p.y0, -halfH), p.y1 = std::min(p.y1, halfH);
    p.height = top;
    lowest = std::min(lowest, top), highest = std::max(highest, top);
    found.push_back(p);
  }
  for (const Piece& p : found) {
    Object* o = scene().create("minimaproad", &object());
    const float cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
    o->setLocalPosition({cx, cy, 0});
    auto* rect = o->add<UiRect>();
    // The minimum is applied after clipping, and the centre stays put: with minWidth 3, a piece 1
    // unit wide is drawn 3 wide.
    rect->size = {std::max(minWidth, p.x1 - p.x0), std::max(1.0f, p.y1 - p.y0)};
    auto* image = o->add<Image>();
    // With heights from 10 to 30, a piece at 15 gets k = 0.25, a quarter of the way from low to
    // high. When all the heights are equal the middle shade is used, which avoids dividing by
    // zero.
    const float k = highest > lowest ? (p.height - lowest) / (highest - lowest) : 0.5f;
    image->color = {low.r + (high.r - low.r) * k, low.g + (high.g - low.g) * k, low.b + (high.b - low.b) * k, 1};
    image->raycastTarget = false;
  }
  pieces = static_cast<int>(found.size());
}

void minimaplayout::reflect(TypeBuilder<minimaplayout>& t) {
  t.field("surfaces", &minimaplayout::surfaces)
      .field("low", &minimaplayout::low)
      .field("high", &minimaplayout::high)
      .field("minWidth", &minimaplayout::minWidth)
      .field("pieces", &minimaplayout::pieces)
      .op("draw", &minimaplayout::draw);
}

// ---- touch trail

Vec3 SC_CursorTrail::pointer() const {
  // Walks the pointers from the newest back. One marked released still counts, so the trail takes
  // the finger's last place before it falls back to the mouse.
  const Input& in = *ctx().input;
  // The finger that went down last, else the mouse.
  for (auto it = in.pointers().rbegin(); it != in.pointers().rend(); ++it)
    if (it->down || it->released) return {it->x, it->y, 0};
  return {in.mouseX(), in.mouseY(), 0};
}

void SC_CursorTrail::start() {
  if (!thisCamera) thisCamera = refTo(object().get<Camera>());
  Object* trail = scene().create("Mouse Trail");
  trailTransform = refTo(trail);
  auto* renderer = trail->add<TrailRenderer>();
  // No points until the trail stands under the pointer, so it never streaks in from the origin.
  renderer->setTime(-1);
  // The camera and trailTransform must be set by now, because MoveTrailToCursor does nothing while
  // either is missing.
  MoveTrailToCursor(pointer());
  renderer->setTime(trailTime);
  renderer->startWidth = startWidth;
  renderer->endWidth = endWidth;
  renderer->startColor = trailColor;
  // The tail has the same colour with zero alpha, so the line fades out instead of changing hue.
  renderer->endColor = {trailColor.r, trailColor.g, trailColor.b, 0};
  Material m;
  m.color = trailColor;
  m.unlit = true;
  renderer->material = std::make_shared<Material>(m);
}

void SC_CursorTrail::update() { MoveTrailToCursor(pointer()); }

// Puts the trail distanceFromCamera in front of the camera under the given screen point, which
// must be in the same units as the Gui's screen size.
void SC_CursorTrail::MoveTrailToCursor(Vec3 screenPosition) {
  Object* trail = trailTransform.get();
  Camera* cam = thisCamera.get();
  if (!trail || !cam) return;
  const Gui& g = Gui::of(scene());
  trail->setPosition(cam->screenToWorldPoint(screenPosition.x, screenPosition.y, distanceFromCamera,
                                             g.screenWidth(), g.screenHeight()));
}

void SC_CursorTrail::reflect(TypeBuilder<SC_CursorTrail>& t) {
  t.field("trailColor", &SC_CursorTrail::trailColor)
      .field("distanceFromCamera", &SC_CursorTrail::distanceFromCamera)
      .field("startWidth", &SC_CursorTrail::startWidth)
      .field("endWidth", &SC_CursorTrail::endWidth)
      .field("trailTime", &SC_CursorTrail::trailTime)
      .field("trailTransform", &SC_CursorTrail::trailTransform)
      .field("thisCamera", &SC_CursorTrail::thisCamera);
}

}  // namespace tg
