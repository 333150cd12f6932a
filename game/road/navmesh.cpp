/*
 * Builds a navigation mesh from a scene's colliders and finds paths on it. The first call to
 * NavWorld::mesh gathers triangles in world space and gives them to NavMesh::bake, which has
 * Recast turn them into polygons and then packs those for Detour. The result is kept, even when it
 * is null, so colliders added or moved later do not change it. Path queries work on that stored
 * mesh.
 */
#include "game/road/navmesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/physics/colliders.h"

namespace tg {

namespace {

// Recast's polygon mesh and detail mesh, freed together.
struct Baked {
  // Both start as null so the destructor works wherever a build stops; Recast's free functions
  // accept null.
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Baked() {
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

// Runs Recast from triangles to height spans, regions, contours and polygons, and returns true
// only when every stage worked and at least one polygon came out. The three work structures are
// freed here on success and failure alike, while the meshes in out belong to the caller.
bool buildPolys(rcContext& ctx, const std::vector<Vec3>& v, const std::vector<int>& tris, const NavMesh::Settings& s,
                Baked& out, float* bmin, float* bmax) {
  const int nv = static_cast<int>(v.size()), nt = static_cast<int>(tris.size() / 3);
  // Passes the vertices as one run of floats, which relies on Vec3 being three packed floats.
  rcCalcBounds(&v[0].x, nv, bmin, bmax);
  rcConfig cfg{};
  cfg.cs = s.cell;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Recast wants these in whole cells. Height and radius round up so clearance is never too small,
  // and climb rounds down so no step is too high: the defaults give 8, 2 and 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = 40;
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 400;
  // Six is the most vertices Detour accepts in a polygon.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  // Zero means not walkable; the marking step below changes only the triangles within the slope
  // limit.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  bool ok = hf && chf && cset && rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  if (ok) {
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &v[0].x, nv, tris.data(), nt, areas.data());
    ok = rcRasterizeTriangles(&ctx, &v[0].x, nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb);
  }
  if (ok) {
    // The filters must run before the compact heightfield is built, as it keeps only the spans
    // still walkable. Low obstacles come first, so kerbs within the climb are accepted before
    // ledges and low headroom are ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    // Each stage reads the result of the one before, and the first failure stops the chain.
    // Erosion pulls the edge back by the agent's radius, so a path along the border keeps the body
    // on the surface.
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
         rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  }
  if (ok) {
    out.poly = rcAllocPolyMesh();
    out.detail = rcAllocPolyMeshDetail();
    ok = out.poly && out.detail && rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *out.poly) &&
         rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail);
  }
  rcFreeHeightField(hf);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  return ok && out.poly->npolys > 0;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::bake(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                       const Settings& s) {
  // buildPolys takes the address of the first vertex, so empty input has to stop here.
  if (vertices.empty() || triangles.empty()) return nullptr;
  rcContext ctx(false);
  Baked baked;
  float bmin[3], bmax[3];
  if (!buildPolys(ctx, vertices, triangles, s, baked, bmin, bmax)) return nullptr;
  rcPolyMesh& pm = *baked.poly;
  for (int i = 0; i < pm.npolys; ++i) {
    // Detour's default filter passes only polygons with a flag set, so without the 1 no query
    // would find any.
    if (pm.areas[i] == RC_WALKABLE_AREA) pm.areas[i] = 0;
    pm.flags[i] = 1;
  }
  dtNavMeshCreateParams p{};
  // These pointers are borrowed from baked. dtCreateNavMeshData copies what it needs into one new
  // block, so baked can be freed on return.
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = baked.detail->meshes;
  p.detailVerts = baked.detail->verts;
  p.detailVertsCount = baked.detail->nverts;
  p.detailTris = baked.detail->tris;
  p.detailTriCount = baked.detail->ntris;
  // Detour takes these three in world units, not in the cells used above.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = s.cell;
  p.ch = s.cellHeight;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
  std::unique_ptr<NavMesh> out(new NavMesh);
  out->mesh_ = dtAllocNavMesh();
  out->query_ = dtAllocNavMeshQuery();
  // DT_TILE_FREE_DATA hands the block to the mesh, so after this succeeds it goes with the mesh
  // and must not be freed separately.
  if (!out->mesh_ || !out->query_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  if (dtStatusFailed(out->query_->init(out->mesh_, 2048))) return nullptr;
  return out;
}

NavMesh::~NavMesh() {
  // The query refers to the mesh, so it goes first. Either can be null when bake gives up halfway.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Moves both ends to the nearest polygon, finds the chain of polygons between them and pulls it
// into straight legs. The buffers hold 256 polygons and 64 corners, which bounds how long a route
// can be.
std::vector<Vec3> NavMesh::path(Vec3 from, Vec3 to) const {
  dtQueryFilter filter;
  // Half sizes of the search box: 4 units to each side, 8 up and down.
  const float extents[3] = {4, 8, 4};
  dtPolyRef start = 0, end = 0;
  float a[3], b[3];
  query_->findNearestPoly(&from.x, extents, &filter, &start, a);
  query_->findNearestPoly(&to.x, extents, &filter, &end, b);
  if (!start || !end) return {};
  dtPolyRef polys[256];
  int count = 0;
  query_->findPath(start, end, a, b, &filter, polys, &count, 256);
  if (count == 0) return {};
  float corners[3 * 64];
  unsigned char flags[64];
  dtPolyRef refs[64];
  int n = 0;
  query_->findStraightPath(a, b, polys, count, corners, flags, refs, &n, 64);
  std::vector<Vec3> out;
  for (int i = 0; i < n; ++i) out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
  return out;
}

NavWorld& NavWorld::of(Scene& scene) {
  if (NavWorld* w = scene.system<NavWorld>()) return *w;
  auto made = std::make_unique<NavWorld>(scene);
  // Taken before the move, which leaves made empty; the object itself stays where it is.
  NavWorld& w = *made;
  scene.addSystem(std::move(made));
  return w;
}

const NavMesh* NavWorld::mesh() {
  if (baked_) return mesh_.get();
  // Set before the work and kept apart from mesh_, so a scene with nothing to drive on is not
  // baked again at every request.
  baked_ = true;
  std::vector<Vec3> verts;
  std::vector<int> tris;
  // A scene may name the part of its ground cars drive on; the rest stays out of the bake.
  const Object* area = scene_.findIncludingInactive("navsurface");
  // Climbs from the collider's object through its parents. With no named area the climb finds no
  // match and the last line accepts everything.
  auto inArea = [area](const Object* o) {
    for (; o; o = o->parent())
      if (o == area) return true;
    return area == nullptr;
  };
  for (MeshCollider* c : scene_.findComponents<MeshCollider>()) {
    const MeshData* m = c->mesh();
    if (!m || c->isTrigger() || !inArea(&c->object())) continue;
    // Indices are shifted past the vertices already gathered: after a first collider with 100
    // vertices, index 0 of the second becomes 100.
    const int base = static_cast<int>(verts.size());
    for (Vec3 p : m->positions) verts.push_back(c->object().transformPoint(p));
    // Clockwise in our left-handed frame is the winding Recast reads as facing up.
    for (uint32_t i : m->indices) tris.push_back(base + static_cast<int>(i));
  }
  mesh_ = NavMesh::bake(verts, tris, {});
  return mesh_.get();
}

}  // namespace tg
