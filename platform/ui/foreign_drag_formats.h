// The forms data takes in a drag between programs: the targets (MIME types and the display's
// atom names) other programs use for the OLE formats, and the conversions of their bytes.
#pragma once

#include "platform/ui/messages.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw {

// The formats a drag offered under these targets reads as, in the order a drop looks for them:
// Unicode text, rich text, files, URL, then formats registered by name, each once.
std::vector<UINT> FormatsOfTargets(const std::vector<std::string>& Targets);
// Of the offered targets, the one a format's data is fetched from; empty when none carries it.
std::string TargetForFormat(UINT Format, const std::vector<std::string>& Targets);
// A format's block (as GetData answers it) from the bytes fetched under Target; false when they
// hold nothing of that format.
bool BlockFromTargetData(UINT Format, std::string_view Target, std::string_view Data, std::string& Block);

// The targets a drag out of this program offers for its formats, each with the format whose
// block it sends: Unicode text is preferred to 8-bit text; formats other programs cannot take
// are left out.
std::vector<std::pair<std::string, UINT>> TargetsOfFormats(const std::vector<UINT>& Formats);
// The bytes sent under Target for a format's block; false when the block carries nothing.
bool TargetDataFromBlock(UINT Format, std::string_view Target, std::string_view Block, std::string& Data);

// A file-drop block (wide names) of the local files of a URI list: lines end in CR LF or LF,
// lines starting with '#' are comments, file: URIs are percent-decoded, URIs of other schemes
// or hosts and names holding a zero byte (raw or escaped) are skipped. Empty when it names no
// local file.
std::string FileDropFromUriList(std::string_view UriList);
// The URL of a text/x-moz-url: its first line (UTF-16 as browsers write it, or UTF-8).
String UrlOfMozUrl(std::string_view Data);

}  // namespace gw
