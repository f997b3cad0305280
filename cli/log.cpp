/*
 * Annotates a log from a file or standard input to a file or standard output. AnnotateLog settles
 * the own station, the country file, the input and the destination in that order, and a failure in
 * one returns before the next is touched. AnnotateLog in adif then pulls bytes from the LogInput
 * and pushes records and messages into the StreamSink. The destination is finished only after a
 * complete read.
 */
#include "cli/log.h"

#include <cerrno>
#include <cstring>
#include <variant>

#include "adif/log_annotation.h"
#include "cli/call.h"
#include "cli/log_input.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"
#include "cli/written.h"

namespace orvalgrid {
namespace {

// The annotated log to its stream, the messages to the error stream after the records before
// them.
class StreamSink : public adif::LogSink {
 public:
  StreamSink(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  void Bytes(std::string_view bytes) override { Put(out_, bytes); }
  void Messages(std::string_view messages) override {
    Flush(out_);
    std::fwrite(messages.data(), 1, messages.size(), err_);
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

std::variant<std::optional<adif::Station>, std::string> MyGridStation(const LogOptions& options) {
  std::optional<std::string_view> locator;
  if (options.myGrid) locator = *options.myGrid;
  return adif::GivenOwnStation(locator, "--my-grid");
}

int AnnotateLog(const LogOptions& options, std::FILE* out, std::FILE* err) {
  auto own = MyGridStation(options);
  if (const auto* problem = std::get_if<std::string>(&own)) {
    Say(err, *problem);
    return 2;
  }
  adif::AnnotateOptions annotate{
      options.overwrite, std::get<std::optional<adif::Station>>(std::move(own)), {}};
  // Declared out here because countryOf keeps a reference to the file in it: it must outlive the
  // annotating below.
  std::optional<country::CountryFile> countries;
  if (options.countries) {
    countries = CountriesOrSay(options.countryFile, err);
    if (!countries) return 1;
    annotate.countryOf = [&file = *countries](std::string_view call) {
      return CountryFieldsOf(file, call);
    };
  }
  LogInput input(options.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 1;
  }
  Destination destination(options.output, out);
  if (!destination.Opened(err)) return 1;

  StreamSink sink(destination.Stream(), err);
  const adif::Tally tally = adif::AnnotateLog(input, annotate, sink);
  const int readError = input.ReadError();
  // Closed before Finish, as input and output may be the same file. ReadProblem still works
  // afterwards, since the name and the error number are kept.
  input.Close();
  if (readError != 0) {
    Say(err, input.ReadProblem() +
                 (options.output ? "; " + *options.output + " is left as it was" : ""));
    return 1;
  }
  if (!destination.Finish(err)) return 1;
  Say(err, adif::SummaryText(tally, options.countries));
  // Unreadable records give status 1 although the output has been finished by then.
  return tally.unreadable == 0 ? 0 : 1;
}

}  // namespace orvalgrid
