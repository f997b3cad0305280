// The fields of a log's record that the annotation reads, and what a record holds of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid::adif {

enum class Field {
  kGridsquare,
  kGridsquareExt,
  kVuccGrids,
  kLat,
  kLon,
  kMyGridsquare,
  kMyGridsquareExt,
  kMyLat,
  kMyLon,
  kAntPath,
  kDistance,
  // What a call's country gives (--countries): read after every field above, and the record's
  // positions and DISTANCE are read without them (nor the ones below).
  kCall,
  kDxcc,
  kCqz,
  kItuz,
  kCont,
  // What the count of grid squares reads (--grids), beside GRIDSQUARE, VUCC_GRIDS, CALL and the
  // own station's fields.
  kBand,
  kFreq,
  kPropMode,
  kQsoDate,
  kTimeOn,
  kQslRcvd,
  kLotwQslRcvd,
  kEqslQslRcvd,
  kCount
};
inline constexpr int kFirstCountryField = static_cast<int>(Field::kCall);

// Each field's name as ADIF spells it, in the order of Field.
inline constexpr std::array<std::string_view, static_cast<int>(Field::kCount)> kFieldNames = {
    "GRIDSQUARE",
    "GRIDSQUARE_EXT",
    "VUCC_GRIDS",
    "LAT",
    "LON",
    "MY_GRIDSQUARE",
    "MY_GRIDSQUARE_EXT",
    "MY_LAT",
    "MY_LON",
    "ANT_PATH",
    "DISTANCE",
    "CALL",
    "DXCC",
    "CQZ",
    "ITUZ",
    "CONT",
    "BAND",
    "FREQ",
    "PROP_MODE",
    "QSO_DATE",
    "TIME_ON",
    "QSL_RCVD",
    "LOTW_QSL_RCVD",
    "EQSL_QSL_RCVD",
};

// The field's name as ADIF spells it.
constexpr std::string_view FieldName(Field field) { return kFieldNames[static_cast<int>(field)]; }

// The field of a name in any case, or Field::kCount for one the annotation does not read.
Field FieldNamed(std::string_view name);

// Longer than any value the annotation reads; a longer one is kept cut to a byte more, so that
// it is seen to be too long.
inline constexpr std::size_t kMaxValueBytes = 64;

struct FieldValue {
  bool present = false;
  bool repeated = false;     // the record has the field more than once
  std::uint64_t offset = 0;  // of its data specifier in the input, from 0; of the second, if any
  std::string text;          // the data, cut to kMaxValueBytes + 1 bytes
};

struct RecordFields {
  std::array<FieldValue, static_cast<int>(Field::kCount)> values;

  const FieldValue& operator[](Field field) const { return values[static_cast<int>(field)]; }
  FieldValue& operator[](Field field) { return values[static_cast<int>(field)]; }
  // The value the record gives; none where the field is missing, or empty.
  const FieldValue* Given(Field field) const {
    const FieldValue& value = (*this)[field];
    return value.present && !value.text.empty() ? &value : nullptr;
  }
};

// The text is the upper-case name in any case: "eor" is "EOR".
bool IsName(std::string_view text, std::string_view upper);

}  // namespace orvalgrid::adif
