/*
 * Follows which station is being worked and reports only changes. Status messages set the call and
 * grids, decoded texts add to a memory of heard grids, and both then go through Settle, which
 * picks the DX grid and compares the pair with the one last told.
 */
#include "digimode/follow.h"

#include <string_view>

#include "digimode/grid_in_text.h"

namespace orvalgrid::digimode {
namespace {

std::string Upper(std::string_view grid) {
  std::string upper(grid);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool QsoUnderWay::Take(const Message& message) {
  if (const auto* status = std::get_if<Status>(&message.body)) {
    now_.dxCall = status->dxCall;
    now_.deGrid = Upper(status->deGrid);
    statusDxGrid_ = Upper(status->dxGrid);
  } else if (const auto* decode = std::get_if<Decode>(&message.body)) {
    const std::optional<CallAndGrid> heard = GridInText(decode->text);
    if (!heard) return false;
    if (heardGrids_.size() == kRememberedGrids) heardGrids_.clear();
    heardGrids_[heard->call] = heard->grid;
  } else if (std::holds_alternative<Clear>(message.body)) {
    heardGrids_.clear();
    return false;
  } else {
    return false;
  }
  return Settle();
}

bool QsoUnderWay::Settle() {
  if (now_.dxCall.empty()) {  // no station worked, once told
    now_ = {};
    if (shown_ == now_) return false;
    shown_ = now_;
    return true;
  }
  now_.dxGrid = statusDxGrid_;
  if (now_.dxGrid.empty()) {
    if (const auto heard = heardGrids_.find(now_.dxCall); heard != heardGrids_.end()) {
      now_.dxGrid = heard->second;
    }
  }
  // Without a DE grid nothing is told and shown_ keeps the earlier pair, so a new pair is still
  // reported once the grid arrives.
  if (now_.deGrid.empty() || now_ == shown_) return false;
  shown_ = now_;
  return true;
}

}  // namespace orvalgrid::digimode
