// The office package on archives whose entries claim what they do not hold, and on the empty archive.
#include "platform/office/zip_package.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gw {
namespace {

void SetField32(std::string& Bytes, std::size_t At, uint32_t Value)
{
    for (int b = 0; b < 4; ++b) Bytes[At + std::size_t(b)] = char(Value >> (8 * b));
}

// The archive of the parts, with the size the central directory gives the first part set to Claimed.
std::string WithClaimedSize(const std::vector<std::pair<std::string, std::string>>& Parts, uint32_t Claimed)
{
    TZipPackage package;
    for (const auto& [name, bytes] : Parts) package.Put(name, bytes);
    std::string archive = package.Write();
    const std::size_t central = archive.find("PK\x01\x02");
    EXPECT_NE(central, std::string::npos);
    SetField32(archive, central + 24, Claimed);
    return archive;
}

// An entry's declared size is a claim: a part that claims far more than it holds reads as what it
// holds and keeps no room for the rest. Such parts used to keep the room they claimed, so that a
// few hundred bytes of archive held gigabytes.
TEST(ZipPackages, APartKeepsNoRoomForTheSizeItClaims)
{
    const struct {
        const char* What;
        uint32_t Claimed;
    } cases[] = {
        {"read with the package", 512 << 10},         // below the deferred size: read at once
        {"read when asked for", uint32_t(48) << 20},  // deferred, inflated on the first Find
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string archive = WithClaimedSize({{"lies.xml", "<lie/>"}, {"true.xml", "<true/>"}}, c.Claimed);
        const TZipPackage package = TZipPackage::Read(archive);
        const TPackagePart* lie = package.Find("lies.xml");
        ASSERT_NE(lie, nullptr);
        EXPECT_EQ(lie->Bytes, "<lie/>");
        EXPECT_LT(lie->Bytes.capacity(), std::size_t(64) << 10);
        EXPECT_EQ(package.Find("true.xml")->Bytes, "<true/>");
    }
}

// A part that holds more than it declares still comes back whole.
TEST(ZipPackages, APartLargerThanItClaimsComesBackWhole)
{
    std::string text(200000, 'x');
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 26);
    for (const uint32_t claimed : {uint32_t(1), uint32_t(100000), uint32_t(199999)}) {
        SCOPED_TRACE(claimed);
        const TZipPackage package = TZipPackage::Read(WithClaimedSize({{"long.xml", text}}, claimed));
        EXPECT_EQ(package.Find("long.xml")->Bytes, text);
    }
}

// The empty archive (its end record alone) is a package of no parts, and such a package writes it.
TEST(ZipPackages, TheEmptyArchiveIsAPackageOfNoParts)
{
    const std::string empty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    EXPECT_TRUE(TZipPackage::Read(empty).Parts().empty());
    const std::string written = TZipPackage().Write();
    EXPECT_TRUE(TZipPackage::Read(written).Parts().empty());
    TZipPackage emptied = TZipPackage::Read(WithClaimedSize({{"a.xml", "<a/>"}}, 4));
    emptied.Remove("A.XML");
    EXPECT_TRUE(TZipPackage::Read(emptied.Write()).Parts().empty());
}

}  // namespace
}  // namespace gw
