/*
 * Tests path lookup and Brotli decompression of the asset table, first on a hand-made table and
 * then on the one embedded in the program. The hand-made entries share one compressed page, so
 * only their paths, types and stated sizes differ.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include "host/asset_table.hpp"

namespace {

TEST(AssetTable, LooksUpExactPathsAndDecompresses) {
    std::string raw = "<!doctype html><title>x</title>";
    std::size_t size = BrotliEncoderMaxCompressedSize(raw.size());
    std::string packed(size, '\0');
    ASSERT_TRUE(BrotliEncoderCompress(11, 22, BROTLI_MODE_GENERIC, raw.size(),
                                      reinterpret_cast<const uint8_t*>(raw.data()), &size,
                                      reinterpret_cast<uint8_t*>(packed.data())));
    // The encoder takes size as the capacity and writes back the length it used; without this cut
    // the entries would carry trailing zero bytes.
    packed.resize(size);
    const auto* data = reinterpret_cast<const unsigned char*>(packed.data());
    // The entries point into packed, so it must stay unchanged while the table is used. They stand
    // in path order, as the second test demands of the embedded table.
    const gx::host::AssetEntry entries[] = {
        {"/a.js", "text/javascript", data, packed.size(), raw.size()},
        {"/index.html", "text/html", data, packed.size(), raw.size()},
        {"/z.png", "image/png", data, packed.size() - 3, raw.size()},  // truncated stream
    };
    gx::host::AssetTable table{entries, {}};
    ASSERT_NE(table.find("/index.html"), nullptr);
    EXPECT_EQ(table.find("/index.html")->mime, "text/html");
    EXPECT_EQ(table.find("/INDEX.HTML"), nullptr);
    EXPECT_EQ(table.find("index.html"), nullptr);
    EXPECT_EQ(table.find("/index.html/"), nullptr);
    EXPECT_EQ(gx::host::decompress(*table.find("/index.html")), raw);
    EXPECT_FALSE(gx::host::decompress(*table.find("/z.png")));
}

TEST(AssetTable, TheEmbeddedTableHoldsTheEntryPage) {
    const auto& table = gx::host::embedded_assets();
    const auto* index = table.find("/index.html");
    ASSERT_NE(index, nullptr);
    auto html = gx::host::decompress(*index);
    ASSERT_TRUE(html);
    EXPECT_NE(html->find("<title>ZUZOZIREROD</title>"), std::string::npos);
    for (std::size_t i = 1; i < table.entries.size(); ++i) EXPECT_LT(table.entries[i - 1].path, table.entries[i].path);
    for (const auto& e : table.entries) EXPECT_TRUE(gx::host::decompress(e)) << e.path;
}

}  // namespace
