// How long the work behind one press and one tick takes, and how close a
// press comes to its floor: the same drawing, file and read-back done
// directly, without the tool's records and checks around them.  Runs in a
// wxWidgets application (bitmaps need one), on a display.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include <zint.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/datetime.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "barcodelib/bmp_encoder.h"
#include "barcodelib/file_replace.h"
#include "barcodelib/record_defaults.h"
#include "barcodelib/tavrogen.h"
#include "frame/frame.h"
#include "image/bmp_reader.h"

namespace {

const char kContent[] = "$@%^112014-12-08,1;09:05:03";
// Where the tool writes its image on a system without drive letters.
const char kImageFile[] = "S.bmp";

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

// A press, as the tool does it: records, library, file, read-back.
void BM_MakeSettingCodeBitmap(benchmark::State& state)
{
    const wxString content = wxString::FromUTF8(kContent);
    while (state.KeepRunning()) {
        const wxBitmap bitmap = MyFrame::MakeSettingCodeBitmap(content);
        if (!bitmap.IsOk())
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_MakeSettingCodeBitmap)->Unit(benchmark::kMicrosecond);

// Its floor: Zint's encoding with the same options, the same BMP written to
// the same kind of path in the same way, and the same read-back.
void BM_SettingCodeFloor(benchmark::State& state)
{
    while (state.KeepRunning()) {
        const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                             ZBarcode_Delete);
        symbol->symbology = BARCODE_CODE128B;
        symbol->scale = 0.5f;
        symbol->height = 62.0f;
        symbol->show_hrt = 0;
        symbol->output_options = BARCODE_QUIET_ZONES;
        if (ZBarcode_Encode_and_Buffer(symbol.get(),
                                       reinterpret_cast<const unsigned char*>(kContent),
                                       static_cast<int>(std::strlen(kContent)), 0) >= ZINT_ERROR) {
            state.SkipWithError("encoding failed");
            break;
        }
        const std::size_t bytes =
            static_cast<std::size_t>(symbol->bitmap_width) * symbol->bitmap_height * 3;
        const std::vector<std::uint8_t> rgb(symbol->bitmap, symbol->bitmap + bytes);
        const std::vector<std::uint8_t> bmp =
            tavrogen::EncodeBmp(rgb, symbol->bitmap_width, symbol->bitmap_height);
        if (!tavrogen::ReplaceFile(kImageFile, bmp) ||
            !ReadBmpBitmap(wxString::FromUTF8(kImageFile), MyFrame::CodeImagePartToRead()).IsOk())
            state.SkipWithError("write or read-back failed");
    }
}
BENCHMARK(BM_SettingCodeFloor)->Unit(benchmark::kMicrosecond);

// How much slower than its floor a press may be.
constexpr double kPressTarget = 1.2;

// Prints as usual and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the library's --benchmark_color reaches
    // its own reporter, not one handed to it.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    double Time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
};

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets (is there a display?)\n");
        return 1;
    }
    // The image file goes into a directory of its own.
    std::string dir = (std::filesystem::temp_directory_path() / "kv25time-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr)
        return 1;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    InitBCDll();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tool = reporter.Time("BM_MakeSettingCodeBitmap");
    const double floor = reporter.Time("BM_SettingCodeFloor");
    // 2: a target missed, which bench/run_benchmarks.sh reports.
    int status = 0;
    if (tool > 0 && floor > 0) {
        const double ratio = tool / floor;
        const bool met = ratio <= kPressTarget;
        std::printf("A press against its floor: %.2fx (target: at most %.2fx)%s\n", ratio,
                    kPressTarget, met ? "" : " MISSED");
        if (!met)
            status = 2;
    }

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
