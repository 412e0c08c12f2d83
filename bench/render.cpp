// Rendering a prompter buffer: a typical story at full-HD width and a large
// font, picture and mirrored copy together, and a very long script.
#include "script/prompterrenderer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// A story of the given number of words in sentences and paragraphs.
QString story(int words) {
    static const char* const vocabulary[] = {
        "the",      "council", "voted",    "tonight", "to",      "close",  "two",    "schools", "after",
        "months",   "of",      "debate",   "parents", "say",     "they",   "were",   "never",   "asked",
        "and",      "plan",    "a",        "protest", "outside", "city",   "hall",   "on",      "Monday",
        "mayor",    "Jane",    "Whitaker", "said",    "budget",  "leaves", "no",     "choice",  "while",
        "teachers", "union",   "promised", "appeal",  "weather", "brings", "heavy",  "rain",    "across",
        "valley",   "roads",   "flooded",  "near",    "river",   "bridge", "police", "closed",  "lanes"};
    constexpr int n = int(std::size(vocabulary));
    QString text;
    for (int i = 0; i < words; ++i) {
        QString word = QString::fromLatin1(vocabulary[(i * 7 + i / 3) % n]);
        if (i % 12 == 0)
            word[0] = word[0].toUpper();
        text += word;
        text += (i % 12 == 11) ? (i % 48 == 47 ? QStringLiteral(".\r\r") : QStringLiteral(". "))
                               : QStringLiteral(" ");
    }
    return text + QStringLiteral("\n----------\n");
}

script::RenderStyle prompterStyle() {
    script::RenderStyle s;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 100;
    s.textColor = 0xFFFFFF;
    s.backColor = 0x000000;
    s.nameDivider = true;
    s.divFontName = QStringLiteral("Geneva");
    s.divFontSize = 40;
    s.divBackColor = 0xFFFFFF;
    s.divFontColor = 0x000000;
    return s;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void renderScript(benchmark::State& state) {
    const QString text = story(int(state.range(0)));
    const script::RenderStyle style = prompterStyle();
    int height = 0;
    bool rendered = false;
    QString error;
    for (auto _ : state) {
        script::RenderedScript out;
        rendered = script::renderPrompterText(text, QStringLiteral("Council Votes"), QSize(1920, 1080), style,
                                              out, error);
        height = out.frame.height();
        benchmark::DoNotOptimize(out.flipframe.constBits());
    }
    if (!rendered)
        state.SetLabel(error.toStdString());
    state.counters["rendered"] = rendered ? 1 : 0;
    state.counters["height_px"] = height;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

BENCHMARK(renderScript)->Arg(540)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(renderScript)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
