#include "frontend/following.h"

#include <algorithm>
#include <utility>

#include "calc/problem_text.h"
#include "country/country_search.h"
#include "country/lookup.h"
#include "digimode/message.h"
#include "frontend/arguments.h"

namespace orvalgrid {
namespace {

// The lengths of grid the fields take: a square's or a sub-square's.
bool FieldTakes(std::string_view grid) { return grid.size() == 4 || grid.size() == 6; }

}  // namespace

std::optional<net::Address> ListenAddress(const std::vector<std::string>& arguments) {
  if (!OptionGiven(arguments, kListenOption)) return std::nullopt;
  const std::optional<std::string> value = OptionValue(arguments, kListenOption);
  if (!value || value->starts_with("-")) return digimode::DefaultListenAddress();
  return digimode::ParseListenAddress(*value);
}

std::string FollowedTitle(std::string_view title, std::string_view dxCall) {
  std::string text(title);
  if (!dxCall.empty()) {
    text += " - ";
    text += dxCall.substr(0, kMaxShown);
  }
  return text;
}

namespace {

// The country file, where one is found; none is no fault: the map then shows the grids alone.
std::optional<country::CountryFile> CountriesFound() {
  auto loaded = country::LoadCountryFile(std::nullopt);
  if (auto* file = std::get_if<country::CountryFile>(&loaded)) return std::move(*file);
  return std::nullopt;
}

}  // namespace

Following::Following(FollowHost& host, FollowedMap& map, const FieldGroup& group,
                     FieldControl& field1, FieldControl& field2, const net::Address& address,
                     std::function<void()> wake)
    : host_(host),
      map_(map),
      group_(group),
      fields_{&field1, &field2},
      put_{field1.Field().Text(), field2.Field().Text()},
      countries_(CountriesFound()),
      wake_(std::move(wake)),
      receiver_(address),
      listener_([this] { Listen(); }) {}

Following::~Following() {
  ending_ = true;
  listener_.join();
}

void Following::Listen() {
  digimode::QsoUnderWay follow;
  std::string datagram;
  while (!ending_) {
    try {
      if (!receiver_.Receive(datagram, digimode::kListenerWait)) continue;
      const auto read = digimode::ReadMessage(datagram);
      // What is not the program's is no concern of the window's: it is left unanswered.
      const auto* message = std::get_if<digimode::Message>(&read);
      if (message == nullptr || !follow.Take(*message)) continue;
      {
        const std::lock_guard lock(mutex_);
        newest_ = follow.Now();
      }
      wake_();
    } catch (const std::exception&) {
      // A datagram that could not be taken (memory running out): the next one may be.
    }
  }
}

bool Following::Editing(int field) const {
  return group_.Current() == fields_[field] && fields_[field]->Field().Text() != put_[field];
}

bool Following::Update() {
  std::optional<digimode::Worked> newest;
  {
    const std::lock_guard lock(mutex_);
    newest.swap(newest_);
  }
  if (!newest) return false;
  host_.ShowCall(newest->dxCall);
  if (newest->dxCall.empty()) {  // no station worked: the fields keep what they have
    map_.ShowFields();
    shown_.reset();
    return false;
  }
  const std::string* grids[] = {&newest->deGrid, &newest->dxGrid};
  for (int field = 0; field < 2; ++field) {
    if (!FieldTakes(*grids[field]) || Editing(field)) continue;
    fields_[field]->SetText(*grids[field]);
    put_[field] = fields_[field]->Field().Text();
  }
  map_.ShowPair(*newest, CountryOf(newest->dxCall));
  shown_ = std::move(newest);
  return true;
}

std::optional<WorkedCountry> Following::CountryOf(std::string_view call) const {
  if (!countries_) return std::nullopt;
  const auto found = country::Lookup(*countries_, call);
  const auto* answer = std::get_if<country::Answer>(&found);
  if (answer == nullptr) return std::nullopt;
  return WorkedCountry{answer->entity->name, answer->values.cqZone,
                       country::PlaceOf(answer->values)};
}

}  // namespace orvalgrid
