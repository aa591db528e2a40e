// Message boxes: the backend shows them; the default answers live here.
#include "platform/msgbox.h"

#include "common/window_backend.h"

namespace platform {

int DefaultAnswer(uint32_t flags) {
  switch (flags & mb::ButtonMask) {
    case mb::Ok: return answer::Ok;
    case mb::YesNo: return answer::No;
    default: return answer::Cancel;
  }
}

int ShowMessageBox(uint32_t owner, const std::string& text, const std::string& caption, uint32_t flags) {
  return detail::Backend().MessageBox(owner, text, caption, flags);
}

}  // namespace platform
