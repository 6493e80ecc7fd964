/*
 * Places and sizes root canvases, converts between screen and world points, and walks the object
 * tree both to draw graphics and to find those under a point. The root canvas decides the render
 * mode and camera for the canvases nested in it. PrepareFrame sets the root's size, scale and
 * layout, which Draw and Raycast then read, so it belongs before them. Draw passes alpha down the
 * tree and brackets children with clips; branches that drew nothing are remembered by an epoch and
 * a key, and skipped while both still hold. Raycast makes a similar descent, counting graphics in
 * draw order so that the topmost hit comes first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
// Searches on past disabled components, so a disabled one doesn't hide an enabled one of the same
// type behind it.
template <typename T>
T* EnabledOn(const GameObject* go) {
    for (const auto& c : go->components()) {
        if (auto* t = Component::KindCast<T>(c.get()); t && t->enabled()) {
            return t;
        }
    }
    return nullptr;
}

// Masks clip to their rect; Mask may hide its own graphic.
bool Clips(const GameObject* go, bool& hideOwnGraphic) {
    // RectMask2D is looked for first; on an object with both kinds of mask, Mask's setting to hide
    // its graphic has no effect.
    hideOwnGraphic = false;
    if (EnabledOn<RectMask2D>(go)) {
        return true;
    }
    if (const Mask* m = EnabledOn<Mask>(go)) {
        hideOwnGraphic = !m->showMaskGraphic();
        return true;
    }
    return false;
}

// The result depends on the order of the calls, so a key can only be compared with one built from
// the same fields in the same order.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
// Works on the bit pattern, so any change of a float changes the key's input, however small. The
// upper 32 bits are zero, which lets callers pack two floats into one word with a shift.
std::uint64_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Everything a walk's projection reads from outside the tree: the canvas, its camera's place, size
// and aspect, and the target.
std::uint64_t ViewKey(const Canvas* canvas, const RenderContext& ctx) {
    // The pointers serve as identities only: another canvas or camera gives another key. Without a
    // camera just the canvas and the target size count.
    std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(canvas), reinterpret_cast<std::uintptr_t>(ctx.camera));
    h = Mix(h, std::uint64_t(std::uint32_t(ctx.width)) << 32 | std::uint32_t(ctx.height));
    if (const Camera* c = ctx.camera) {
        const Vector3 p = c->transform()->position();
        h = Mix(h, Bits(p.x) << 32 | Bits(p.y));
        h = Mix(h, Bits(c->orthographicSize()) << 32 | Bits(c->aspect()));
        h = Mix(h, std::uint64_t(std::uint32_t(c->pixelWidth())) << 32 | std::uint32_t(c->pixelHeight()));
    }
    return h;
}

// What a branch's drawing reads from above it: the view, the groups' alpha, and where its top object
// stands (its world pose, through the pose's change count, and its rect, which follows its parent's).
std::uint64_t BranchKey(const GameObject* go, const UiDrawContext& ctx, float alpha) {
    const Transform* t = go->transform();
    (void)t->worldPose();  // counted with the pose read: the same count later is the same pose
    std::uint64_t h = Mix(ctx.view, Bits(alpha) << 32 | t->changeCount());
    // A plain Transform has no rect, so its pose and the inherited alpha are enough.
    if (const auto* rt = Component::KindCast<RectTransform>(const_cast<Transform*>(t))) {
        const Rect r = rt->rect();
        h = Mix(h, Bits(r.x) << 32 | Bits(r.y));
        h = Mix(h, Bits(r.width) << 32 | Bits(r.height));
    }
    return h;
}

// Starts at the parent, so a canvas never finds itself. The kinds mask is a cheap test that avoids
// a component search on objects without a canvas. Nothing here asks whether the canvas found is
// enabled.
Canvas* ParentCanvas(const Canvas* c) {
    for (const GameObject* p = c->gameObject()->parent(); p; p = p->parent()) {
        if (p->componentKinds() & Canvas::kKind) {
            if (Canvas* found = p->GetComponent<Canvas>()) {
                return found;
            }
        }
    }
    return nullptr;
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return Component::KindCast<RectTransform>(transform());
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(c)) {
        c = p;
    }
    return const_cast<Canvas*>(c);
}

// The scaler is looked up on the root, so nested canvases share one factor. World-space canvases,
// and roots without an enabled CanvasScaler, use 1.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::WorldSpace) {
        return 1.f;
    }
    const Renderer* r = renderer();
    if (const auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) {
        return s->ScaleFor(float(r->width()), float(r->height()));
    }
    return 1.f;
}

// Null means that screen pixels and world units are the same. That holds for overlays and also for
// a camera-mode canvas with no camera assigned; only world space falls back to the main camera.
const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    if (root->worldCamera_) {
        return root->worldCamera_.get();
    }
    return root->renderMode_ == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

Vector3 Canvas::ScreenToWorld(Vector2 p) const {
    const Camera* cam = eventCamera();
    return cam ? cam->ScreenToWorldPoint({p.x, p.y, 0.f}) : Vector3{p.x, p.y, 0.f};
}

Vector2 Canvas::WorldToScreen(Vector3 w) const {
    const Camera* cam = eventCamera();
    return cam ? Vector2(cam->WorldToScreenPoint(w)) : Vector2{w.x, w.y};
}

// Gives the axis-aligned box around the rect on screen. All four corners are projected, because
// under rotation any of them can be the outermost: a 100 by 100 square turned by 45 degrees gives
// a box about 141 wide.
Rect Canvas::ScreenRect(const RectTransform* rt) const {
    const Rect l = rt->rect();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector2 c : {l.min(), Vector2{l.x + l.width, l.y}, l.max(), Vector2{l.x, l.y + l.height}}) {
        const Vector2 s = WorldToScreen(rt->TransformPoint(c));
        minX = std::min(minX, s.x);
        minY = std::min(minY, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Camera mode without a camera counts as overlay. World space without one does not, although
// TargetCamera returns null for both.
bool Canvas::IsOverlay() const {
    const Canvas* root = rootCanvas();
    return root->renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_);
}

const Camera* Canvas::TargetCamera() const {
    const Canvas* root = rootCanvas();
    return root->renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera_.get();
}

// An overriding nested canvas draws itself; DrawBranch uses this test to leave it out of the
// parent's walk.
bool Canvas::IsDrawnByParent() const {
    return !overrideSorting_ && !isRootCanvas();
}

// Makes the root cover the screen at the current scale factor. For 1920 by 1080 pixels and a
// factor of 2 the size is 960 by 540, the scale 2 and the centre (960, 540). World-space canvases
// keep the pose they were given.
void Canvas::PlaceRoot(int w, int h) {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    const float s = scaleFactor();
    const Vector2 size{float(w) / s, float(h) / s};
    const Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Vector3 position{float(w) * 0.5f, float(h) * 0.5f, 0.f};
    float worldScale = s;
    if (cam) {
        const Vector3 c = cam->transform()->position();
        position = {c.x, c.y, c.z + planeDistance_};
        // With a camera one canvas unit must span s pixels in world units, hence the extra factor.
        worldScale = s * cam->UnitsPerPixel();
    }
    // The position set below is the middle of the screen, so it only fits a centred pivot.
    if (rt->pivot() != Vector2{0.5f, 0.5f}) {
        rt->setPivot({0.5f, 0.5f});
    }
    if (rt->sizeDelta() != size) {
        rt->setSizeDelta(size);
    }
    rt->setLocalEulerAngles({});
    const Vector3 scale{worldScale, worldScale, worldScale};
    if (Transform* p = rt->parent()) {
        // The local scale is divided by the parent's, so the world scale comes out as wanted: 1
        // under a parent scaled by 2 needs a local 0.5. A parent axis of 0 gives 0 and avoids the
        // division.
        const Vector3 ps = p->lossyScale();
        rt->setLocalScale({ps.x != 0.f ? scale.x / ps.x : 0.f, ps.y != 0.f ? scale.y / ps.y : 0.f,
                           ps.z != 0.f ? scale.z / ps.z : 0.f});
    } else {
        rt->setLocalScale(scale);
    }
    rt->setPosition(position);
}

void Canvas::PrepareFrame(int w, int h) {
    if (!isRootCanvas()) {
        return;
    }
    // Placing goes first, because the layout rebuild works from the size it sets.
    PlaceRoot(w, h);
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::Rebuild(rt);
    }
}

// Does nothing when no engine is running or it has no Renderer.
void Canvas::ForceUpdateCanvases() {
    Engine* e = Engine::Current();
    Renderer* r = e ? e->FindSystem<Renderer>() : nullptr;
    if (r) {
        r->PrepareRenderers();
    }
}

// ---- drawing ------------------------------------------------------------------------------------

void Canvas::Draw(RenderContext& ctx) {
    const Engine* engine = Engine::Current();
    // Skipping needs recorded calls as proof that a branch drew nothing. Otherwise the epoch is 0,
    // which makes DrawObject walk everything.
    const bool keep = engine && ctx.renderer.quietBranches() && ctx.renderer.recording();
    UiDrawContext ui{ctx, 1.f, ViewKey(this, ctx), keep ? engine->changeEpoch() : 0u};
    float alpha = 1.f;
    // Groups above a nested canvas that draws itself still fade it.
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (const auto* g = EnabledOn<CanvasGroup>(p)) {
            // The group's own alpha is applied before the break: ignoring parents cuts off what is
            // above the group, not the group itself.
            alpha *= g->alpha();
            if (g->ignoreParentGroups()) {
                break;
            }
        }
    }
    DrawObject(gameObject(), ui, alpha);
}

void Canvas::DrawObject(GameObject* go, UiDrawContext& ctx, float alpha) {
    // A branch without a graphic draws nothing, whatever clips or fades it.
    if (!go->activeInHierarchy() || !(go->subtreeKinds() & Graphic::kKind)) {
        return;
    }
    // A branch that drew nothing last time (off the target or faded out: most of a screen's pages and
    // the map's far sections) draws nothing again while nothing in it changed and what it reads from
    // above is the same.
    if (ctx.epoch == 0 || go == gameObject()) {
        // The canvas's own object is walked every time; only branches below it are remembered.
        DrawBranch(go, ctx, alpha);
        return;
    }
    GameObject::QuietBranch& quiet = go->quietBranch();
    // A zero epoch means there is no quiet result to reuse. The change epoch covers edits within
    // the branch, the key covers what comes from above, and both must hold.
    if (quiet.epoch != 0 && go->changeEpoch() <= quiet.epoch && BranchKey(go, ctx, alpha) == quiet.key) {
        // The branch has just been shown to be unchanged, so the old result now stands for the
        // current epoch.
        quiet.epoch = ctx.epoch;
        return;
    }
    const Renderer& renderer = ctx.render.renderer;
    const std::size_t callsBefore = renderer.recordedCalls();
    const int materialsBefore = ctx.withMaterial;
    DrawBranch(go, ctx, alpha);
    // Drawing reads what the key reads and changes none of it, so the key taken now is the walk's.
    const bool drewNothing = renderer.recordedCalls() == callsBefore && ctx.withMaterial == materialsBefore;
    go->quietBranch() = drewNothing ? GameObject::QuietBranch{ctx.epoch, BranchKey(go, ctx, alpha)}
                                    : GameObject::QuietBranch{};
}

void Canvas::DrawBranch(GameObject* go, UiDrawContext& ctx, float alpha) {
    // Most objects hold a transform and a graphic or nothing else: the kinds they hold spare them the
    // searches for canvases, groups and masks.
    const std::uint32_t kinds = go->componentKinds();
    if (go != gameObject() && (kinds & Canvas::kKind)) {
        // A disabled nested canvas doesn't stop the walk; the graphics below it are drawn as part
        // of this one.
        if (const Canvas* nested = EnabledOn<Canvas>(go); nested && !nested->IsDrawnByParent()) {
            return;
        }
    }
    if (kinds & CanvasGroup::kKind) {
        if (const auto* g = EnabledOn<CanvasGroup>(go)) {
            // With 0.5 inherited and 0.8 of its own, the group passes on 0.4, or 0.8 if it ignores
            // its parents.
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        }
    }
    bool hideOwn = false;
    const bool clips = (kinds & (RectMask2D::kKind | Mask::kKind)) && Clips(go, hideOwn);
    if (!hideOwn && (kinds & Graphic::kKind)) {
        for (const auto& c : go->components()) {
            if (auto* graphic = Component::KindCast<Graphic>(c.get()); graphic && graphic->enabled()) {
                // The context is shared by the whole walk and may still hold another branch's
                // alpha, so it is set before each graphic.
                ctx.alpha = alpha;
                ctx.withMaterial += graphic->hasMaterial() ? 1 : 0;
                graphic->DrawGraphic(ctx);
            }
        }
    }
    const auto* rt = clips ? Component::KindCast<RectTransform>(go->transform()) : nullptr;
    if (clips && rt) {
        // The clip is pushed after the object's own graphics are drawn, so it limits only the
        // children.
        const Rect s = ScreenRect(rt);
        const float h = float(ctx.render.height);
        // Screen y grows upward while the clip is measured from the top. In a target 1080 high, a
        // rect at y = 100 with height 200 starts at 780.
        ctx.render.renderer.PushClip({s.x, h - (s.y + s.height), s.width, s.height});
    }
    // A child may be destroyed while we draw (it cannot: drawing runs no game code), so plain loop.
    for (const auto& child : go->children()) {
        DrawObject(child.get(), ctx, alpha);
    }
    // Tests the same condition as the push, which keeps the two balanced.
    if (clips && rt) {
        ctx.render.renderer.PopClip();
    }
}

// ---- raycasts -----------------------------------------------------------------------------------

void Canvas::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
    // Depth rises in draw order, so sorting it downward puts the graphic drawn last first. Hits
    // are sorted in their own list, leaving the order of entries already in out untouched.
    int depth = 0;
    std::vector<RaycastResult> hits;
    RaycastObject(gameObject(), screen, CanvasGroup::AllowsRaycasts(gameObject()->parent()), depth, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    out.insert(out.end(), hits.begin(), hits.end());
}

void Canvas::RaycastObject(GameObject* go, Vector2 screen, bool blocks, int& depth,
                           std::vector<RaycastResult>& out) const {
    if (!go->activeInHierarchy()) {
        return;
    }
    if (go != gameObject() && EnabledOn<Canvas>(go) && go->GetComponent<GraphicRaycaster>()) {
        return;  // that canvas answers for itself
    }
    if (const auto* g = EnabledOn<CanvasGroup>(go)) {
        // Blocking combines like alpha: every group up the chain must allow it, unless one ignores
        // its parents and starts afresh.
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
    }
    bool hideOwn = false;
    const bool clips = Clips(go, hideOwn);
    const auto* rt = Component::KindCast<RectTransform>(go->transform());
    // An object that doesn't clip, or has no rect, counts as inside. hideOwn isn't consulted
    // below, so a mask's hidden graphic can still be hit.
    const bool inside = !clips || !rt || ScreenRect(rt).Contains(screen);
    for (const auto& c : go->components()) {
        auto* graphic = Component::KindCast<Graphic>(c.get());
        if (!graphic || !graphic->enabled()) {
            continue;
        }
        // Counted before the hit test, so misses take a number too. The counter is shared through
        // the recursion, which puts children above their parent and later siblings above earlier
        // ones.
        ++depth;
        if (blocks && inside && graphic->raycastTarget() && graphic->Raycast(screen, *this)) {
            RaycastResult r;
            r.gameObject = go;
            r.canvas = const_cast<Canvas*>(this);
            r.screenPosition = screen;
            r.worldPosition = ScreenToWorld(screen);
            r.depth = depth;
            out.push_back(r);
        }
    }
    if (clips && !inside) {
        return;  // nothing below a mask is hit outside it
    }
    for (const auto& child : go->children()) {
        RaycastObject(child.get(), screen, blocks, depth, out);
    }
}

}  // namespace engine
