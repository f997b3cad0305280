/*
 * Reads a listening address, supplying the default port and the name for errors.
 */
#include "digimode/listen_address.h"

namespace orvalgrid::digimode {

net::Address ParseListenAddress(std::string_view text) {
  return net::ParseAddress(text, kDefaultPort, "listening address");
}

}  // namespace orvalgrid::digimode
