// Holds the configuration images the program builds against those of a second builder written
// apart from it (tests/core/bank_image_model.py), for tests of the image and of the windows'
// checks that decide what reaches it.
#pragma once

#include "core/bank_image.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace gw::test {

class TSecondImageBuilder {
public:
    // Script: the second builder's path (the tests' programs reach it from their own data
    // folders); Scratch: where the configurations' folders are made.
    TSecondImageBuilder(std::filesystem::path Script, std::filesystem::path Scratch)
        : m_script(std::move(Script)), m_scratch(std::move(Scratch))
    {
    }

    // A new, empty configuration folder below Scratch.
    std::filesystem::path New_Configuration()
    {
        const std::filesystem::path conf = m_scratch / ("c" + std::to_string(m_made++));
        std::filesystem::create_directory(conf);
        return conf;
    }

    // Builds and saves the image of the configuration folder Conf; a refusal fails the test, shown
    // with the folder's files, and the folder is not compared.
    void Build(const std::filesystem::path& Conf)
    {
        TXMLDocument doc;
        TBankImage bank;
        try {
            bank.Build_Bank(doc, FileNameToString(Conf.string()));
            bank.Save_Bank(FileNameToString(Conf.string()));
        } catch (const Exception& E) {
            Fail("the program refused to build the image: " + StringToUtf8(E.Message()), Conf);
            return;
        }
        m_built.push_back(Conf);
    }

    // Runs the second builder over every folder built and fails for each image that differs.
    void Compare()
    {
        std::string list;
        for (const std::filesystem::path& conf : m_built) list += conf.string() + "\t" + Model(conf).string() + "\n";
        const std::filesystem::path listFile = m_scratch / "second_builder_list.txt";
        writeBytes(listFile, list);
        int exitCode = -1;
        const std::string out =
            runCommand("python3 '" + m_script.string() + "' '" + listFile.string() + "'", &exitCode);
        ASSERT_EQ(exitCode, 0) << out;
        for (const std::filesystem::path& conf : m_built) {
            const std::string ours = readBytes(conf / "bin" / "bank.bin");
            const std::string model = readBytes(Model(conf));
            ASSERT_EQ(model.size(), Bank_Image_Size);
            if (ours != model) Fail(Difference(ours, model), conf);
        }
    }

    std::size_t Built() const { return m_built.size(); }

private:
    static std::filesystem::path Model(const std::filesystem::path& Conf) { return Conf / "second_builder.bin"; }

    static std::string Difference(const std::string& Ours, const std::string& Model)
    {
        const auto at = std::mismatch(Ours.begin(), Ours.end(), Model.begin(), Model.end()).first - Ours.begin();
        if (at >= static_cast<std::ptrdiff_t>(std::min(Ours.size(), Model.size())))
            return "sizes " + std::to_string(Ours.size()) + " and " + std::to_string(Model.size());
        char text[96];
        std::snprintf(text, sizeof text, "first difference at 0x%03tX: 0x%02X, the second builder's 0x%02X", at,
                      static_cast<unsigned char>(Ours[at]), static_cast<unsigned char>(Model[at]));
        return text;
    }

    // The first few faults, each with the files of its configuration.
    void Fail(const std::string& What, const std::filesystem::path& Conf)
    {
        if (++m_failures > 3) return;
        ADD_FAILURE() << Conf.filename() << ": " << What << "\nParGen.xml:\n"
                      << readBytes(Conf / "ParGen.xml") << "\nslaves file:\n"
                      << readBytes(Conf / "EtherNetIP_Master_Rules.xml");
    }

    std::filesystem::path m_script;
    std::filesystem::path m_scratch;
    int m_made = 0;
    std::vector<std::filesystem::path> m_built;
    int m_failures = 0;
};

}  // namespace gw::test
