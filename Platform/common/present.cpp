// The presenter registry, with a default that drops every frame.
#include "platform/present.h"

#include <atomic>

namespace platform {
namespace {

class NullPresenter : public Presenter {
 public:
  bool Present(uint32_t, const FrameView&) override { return true; }
};

NullPresenter gNullPresenter;
std::atomic<Presenter*> gPresenter{nullptr};
std::atomic<bool> gPacing{true};
std::atomic<const void*> gHeld{nullptr};

}  // namespace

// With nothing installed this falls back to the null presenter, so callers need no null check.
Presenter& CurrentPresenter() {
  Presenter* p = gPresenter.load();
  return p ? *p : gNullPresenter;
}

void SetFramePacing(bool on) { gPacing.store(on); }
bool FramePacing() { return gPacing.load(); }

void ReclaimFrame(const void* pixels) {
  // Only the pointer currently held goes on to the presenter; null or a different pointer is
  // ignored. The acquire pairs with the release stores below, so writes made before the hold are
  // visible here.
  if (pixels && gHeld.load(std::memory_order_acquire) == pixels) CurrentPresenter().Reclaim(pixels);
}
void HoldFrame(const void* pixels) { gHeld.store(pixels, std::memory_order_release); }
void ReleaseFrame() { gHeld.store(nullptr, std::memory_order_release); }

void InstallPresenter(Presenter* presenter) { gPresenter.store(presenter); }

}  // namespace platform
