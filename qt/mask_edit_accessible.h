// What assistive technologies (screen readers, on-screen keyboards, test drivers through AT-SPI)
// see of the locator field, and how they edit it: every text and selection they set goes through
// the field's mask, as a paste or a drag would.
#pragma once

namespace orvalgrid {

// Makes TMaskEdit answer with its own accessible interface; once per process is enough, and
// further calls do nothing.
void InstallMaskEditAccessibility();

}  // namespace orvalgrid
