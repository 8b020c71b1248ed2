// Fuzz target: what another program sends in a drag - a URI list, a browser's link, text, rich
// text, a block under a registered name, and the list of its target names - read as the blocks
// a drop hands on: each block whole (a file-drop block with its header and ending and no more
// names than the list has lines, text ending in one zero), and never more formats than a drop
// takes.
#include "fuzz/fuzz_support.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/foreign_drag_formats.h"
#include "platform/ui/ole_objects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

uint32_t Int32At(const std::string& Block, std::size_t Offset)
{
    uint32_t v = 0;
    std::memcpy(&v, Block.data() + Offset, 4);
    return v;
}

// Lines counts the URI list's lines: each names one file at most.
void CheckFileDrop(const std::string& Block, std::size_t Lines)
{
    if (Block.empty()) return;
    if (Block.size() < 24 || Int32At(Block, 0) != 20 || Int32At(Block, 16) != 1 || Block.size() % 2)
        Fail("a file-drop block without its header");
    if (Block.compare(Block.size() - 4, 4, std::string(4, '\0')) != 0) Fail("a file-drop block without its ending");
    String names((Block.size() - 20) / 2, u'\0');
    std::memcpy(names.data(), Block.data() + 20, names.size() * 2);
    if (std::size_t(std::count(names.begin(), names.end(), u'\0')) - 1 > Lines)
        Fail("a file-drop block names more files than the list has lines");
}

void CheckUnicodeText(const std::string& Block)
{
    if (Block.empty()) return;
    if (Block.size() % 2 || Block.size() < 4) Fail("Unicode text of odd length or empty");
    String text(Block.size() / 2, u'\0');
    std::memcpy(text.data(), Block.data(), Block.size());
    if (text.find(u'\0') != text.size() - 1) Fail("Unicode text without exactly one final zero");
}

void CheckEightBitText(const std::string& Block)
{
    if (!Block.empty() && Block.find('\0') != Block.size() - 1) Fail("8-bit text without exactly one final zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = gw::fuzz::Bytes(data, size);
    const UINT rtf = RegisterClipboardFormat(u"Rich Text Format");
    const UINT url = RegisterClipboardFormat(u"UniformResourceLocator");
    std::string block;
    BlockFromTargetData(CF_HDROP, "text/uri-list", bytes, block);
    CheckFileDrop(block, std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (const char* target : {"UTF8_STRING", "text/plain", "text/x-moz-url"}) {
        BlockFromTargetData(CF_UNICODETEXT, target, bytes, block);
        CheckUnicodeText(block);
    }
    BlockFromTargetData(url, "text/x-moz-url", bytes, block);
    CheckEightBitText(block);
    BlockFromTargetData(rtf, "text/rtf", bytes, block);
    CheckEightBitText(block);

    // The input as a list of target names, one a line.
    std::vector<std::string> targets;
    for (std::size_t at = 0; at <= bytes.size() && targets.size() < 1000;) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        targets.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (FormatsOfTargets(targets).size() > 20) Fail("a drag made more formats than a drop takes");
    return 0;
}
