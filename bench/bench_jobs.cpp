// The big jobs of a plant at the end of a day, each at two sizes in one run, through the screens'
// own code as a clerk drives them: both times, the ratio between them (ten times the work should take
// at most eleven times as long) and where the time went. Data is made by the program itself. Not a
// test: run it with bench/run_jobs [job [smaller larger]]; the tests run each job once on tiny sizes, so
// that none stops building or running unnoticed; their figures are not judged there.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/jobs/Jobs.h"
#include "platform/ui/Application.h"

namespace {

struct Job {
    const char* nome;
    int menor, maior;
    const char* unidade;
    bench::Medida (*roda)(int);
};

// The larger size is ten times the smaller, within what the screens take: an NF-e holds at most 990
// items (the import refuses more) and the invoiced-notes list prints at most 200 notes at a time.
const Job kJobs[] = {
    {"importacao_xml", 99, 990, "itens", bench::ImportacaoXml},
    {"faturamento_romaneio", 20, 200, "pedidos", bench::FaturamentoRomaneio},
    {"impressao_notas", 20, 200, "notas", bench::ImpressaoNotas},
    {"boletos_pdf", 100, 1000, "títulos", bench::BoletosPdf},
    {"registro_entrada", 10000, 100000, "notas", bench::RegistroEntrada},
    {"registro_notas_fiscais", 10000, 100000, "notas", bench::RegistroNotasFiscais},
    {"nfe_assinada", 50, 500, "itens", bench::NFeAssinada},
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_jobs <job> [menor maior [--sem-aquecimento]]; jobs:");
        for (const Job& j : kJobs) std::fprintf(stderr, " %s", j.nome);
        std::fprintf(stderr, "\n");
        return 2;
    }
    for (const Job& j : kJobs) {
        if (std::strcmp(argv[1], j.nome) != 0) continue;
        const int menor = argc > 3 ? std::atoi(argv[2]) : j.menor;
        const int maior = argc > 3 ? std::atoi(argv[3]) : j.maior;
        // Once unmeasured first: what a process reads once (schemas, fonts, the demo's cache) is not the
        // job's. The tests' run on tiny sizes leaves it out.
        if (!(argc > 4 && std::strcmp(argv[4], "--sem-aquecimento") == 0)) j.roda(menor);
        // BENCH_REPETICOES=n runs both sizes n times, one after the other, and keeps each size's
        // least CPU time: on a shared machine a reading is slowed by the others' load, never sped up.
        const int repeticoes = std::max(1, qEnvironmentVariableIntValue("BENCH_REPETICOES"));
        bench::Medida a = j.roda(menor);
        bench::Medida b = j.roda(maior);
        for (int r = 1; r < repeticoes; ++r) {
            if (bench::Medida m = j.roda(menor); m.ms < a.ms) a = m;
            if (bench::Medida m = j.roda(maior); m.ms < b.ms) b = m;
        }
        bench::Imprime(j.nome, menor, maior, a, b, j.unidade);
        if (repeticoes > 1) std::printf("  (a menor de %d leituras de cada tamanho)\n", repeticoes);
        ui::Application::Shutdown();
        return 0;
    }
    std::fprintf(stderr, "job desconhecido: %s\n", argv[1]);
    return 2;
}
