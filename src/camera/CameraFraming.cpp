#include "camera/CameraFraming.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/Log.h"

namespace TeskUtilities {

namespace {

// Shorter than this a side frames nothing and a distance gives no field of view: dividing by it would give
// infinities, NaN or a field of view of 180° that no projection can draw.
constexpr float kNoLength = 1e-4f;

// Which way the pivot shifts the view along the side that is not matched: -1, 0 or +1 (in units of half the
// margin). Matching the width leaves the height free, matching the height the width.
float PivotShift(CameraFraming::Pivot pivot, bool widthCase) {
  using P = CameraFraming::Pivot;
  if (widthCase) {
    if (pivot == P::Top || pivot == P::TopLeft || pivot == P::TopRight) return -1.0f;
    if (pivot == P::Bottom || pivot == P::BottomLeft || pivot == P::BottomRight) return 1.0f;
    return 0.0f;
  }
  if (pivot == P::Left || pivot == P::TopLeft || pivot == P::BottomLeft) return 1.0f;
  if (pivot == P::Right || pivot == P::TopRight || pivot == P::BottomRight) return -1.0f;
  return 0.0f;
}

// Equal ratios take the height case for both coverings.
bool MatchesWidth(const CameraFraming::Request& request) {
  if (request.width < kNoLength) return false;
  if (request.height < kNoLength) return true;
  const float regionAspect = request.width / request.height;
  return request.covering == CameraFraming::CoveringType::FitInside ? request.aspect > regionAspect
                                                                     : request.aspect < regionAspect;
}

}  // namespace

CameraFraming::Fit CameraFraming::Frame(const Request& request) {
  Fit fit{request.distance, request.fieldOfView};
  const bool fitInside = request.covering == CoveringType::FitInside;
  if (!fitInside && request.covering != CoveringType::Envelope) {
    fit.placed = false;
    return fit;
  }
  if (request.width < kNoLength && request.height < kNoLength) return fit;

  const bool widthCase = MatchesWidth(request);
  const float visibleHeight = widthCase ? request.width / request.aspect : request.height;
  if (!request.adaptFieldOfView) {
    fit.distance = visibleHeight / 2.0f / std::tan(glm::radians(request.fieldOfView * 0.5f));
  } else if (request.distance >= kNoLength) {
    fit.fieldOfView = 2.0f * glm::degrees(std::atan(visibleHeight / 2.0f / request.distance));
  }

  // Height of the margin or cut-off part in the width case, its width in the height case.
  const float margin = widthCase ? std::fabs(visibleHeight - request.height)
                                 : std::fabs(visibleHeight * request.aspect - request.width);
  const float direction = PivotShift(request.pivot, widthCase);
  // A shifting pivot is refused by its kind, even where the margin happens to be nothing.
  if (fitInside && direction != 0.0f) {
    platform::Log::Error("FitInside is not developed yet!");
    fit.placed = false;
    return fit;
  }
  fit.shiftUp = widthCase;
  fit.shift = direction * margin / 2.0f;
  return fit;
}

}  // namespace TeskUtilities
