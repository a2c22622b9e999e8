// How long the work behind one press and one tick takes.  A press should
// feel instant: the budget for drawing and saving a setting code is 50 ms.
#include <benchmark/benchmark.h>

#include <wx/datetime.h>
#include <wx/init.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "barcodelib/record_defaults.h"
#include "barcodelib/tavrogen.h"
#include "frame/frame.h"

namespace {

void BM_MakeTimeString(benchmark::State& state)
{
    const wxDateTime now = wxDateTime::Now();
    while (state.KeepRunning())
        benchmark::DoNotOptimize(MyFrame::MakeTimeString(now));
}
BENCHMARK(BM_MakeTimeString);

void BM_CheckTimeString(benchmark::State& state)
{
    const wxString text = wxS("2014-12-08,1;09:05:03");
    while (state.KeepRunning())
        benchmark::DoNotOptimize(MyFrame::CheckTimeString(text));
}
BENCHMARK(BM_CheckTimeString);

// The library's part of a press: records, drawing and the file written.
void BM_GenerateAndSave(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "kv25time-bench-S.bmp").string();
    static const char content[] = "$@%^112014-12-08,1;09:05:03";
    char buffer[512] = {};
    std::memcpy(buffer, content, sizeof content);
    InitBCDll();
    while (state.KeepRunning()) {
        BCBaseParam base;
        BCEachParam each;
        FillSettingCodeRecords(buffer, static_cast<int>(std::strlen(content)), &base, &each);
        SetBCBaseParam(&base);
        SetBCEachParam(&each, base.symbolType);
        if (GenBarCode() != 1 || BCSaveTo(path.c_str(), "bmp") != 1)
            state.SkipWithError("generation failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_GenerateAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    const wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
