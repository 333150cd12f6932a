#pragma once
// Fading a prop's look: white at the given opacity, on copies of its materials so others that
// share them by name keep theirs.
namespace tg {

class MeshRenderer;

// `own` remembers that the renderer holds its own copies already.
void fadeLook(MeshRenderer& r, bool& own, float opacity);

}  // namespace tg
