#include "bench/jobs/Medicao.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <ucontext.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace bench {

namespace {

constexpr int kMaxAmostras = 1 << 21;
void* g_amostras[kMaxAmostras];
std::atomic<int> g_total{0};

void AoSinal(int, siginfo_t*, void* contexto) {
    const int i = g_total.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxAmostras) return;
    auto* uc = static_cast<ucontext_t*>(contexto);
#if defined(__x86_64__)
    g_amostras[i] = reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    g_amostras[i] = reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
    (void)uc;
    g_amostras[i] = nullptr;
#endif
}

enum Lugar { Banco, Tela, Arquivo };

bool Contem(const char* texto, const char* parte) {
    return texto && std::strstr(texto, parte);
}

// The library decides first; inside Qt and the C library the symbol tells the PDF engine and the
// writes from the painting.
Lugar Classifica(void* pc) {
    Dl_info info{};
    if (!pc || !dladdr(pc, &info)) return Tela;
    const char* lib = info.dli_fname;
    const char* sim = info.dli_sname;
    if (Contem(lib, "libsqlite3") || Contem(lib, "libplatform_hostdb")) return Banco;
    if (Contem(lib, "libqpdf") || Contem(lib, "libz.so") || Contem(lib, "libjpeg") || Contem(lib, "libpng"))
        return Arquivo;
    if (Contem(lib, "libQt6Gui") && (Contem(sim, "Pdf") || Contem(sim, "pdf"))) return Arquivo;
    if (Contem(lib, "libQt6Core") &&
        (Contem(sim, "QFileDevice") || Contem(sim, "QIODevice") || Contem(sim, "QSaveFile")))
        return Arquivo;
    if (Contem(lib, "libc.so") &&
        (Contem(sim, "write") || Contem(sim, "fsync") || Contem(sim, "open") || Contem(sim, "close")))
        return Arquivo;
    return Tela;
}

}  // namespace

void Amostrador::Inicia() {
    g_total = 0;
    struct sigaction sa {};
    sa.sa_sigaction = AoSinal;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGPROF, &sa, nullptr);
    itimerval it{};
    it.it_interval.tv_usec = 1000;
    it.it_value.tv_usec = 1000;
    setitimer(ITIMER_PROF, &it, nullptr);
}

Partes Amostrador::Para() {
    itimerval zero{};
    setitimer(ITIMER_PROF, &zero, nullptr);
    signal(SIGPROF, SIG_IGN);
    const int n = std::min(g_total.load(), kMaxAmostras);
    Partes p;
    p.amostras = n;
    if (n == 0) return p;
    std::unordered_map<void*, Lugar> visto;
    int conta[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        void* pc = g_amostras[i];
        auto it = visto.find(pc);
        const Lugar l = it != visto.end() ? it->second : (visto[pc] = Classifica(pc));
        ++conta[l];
    }
    p.banco = double(conta[Banco]) / n;
    p.tela = double(conta[Tela]) / n;
    p.arquivo = double(conta[Arquivo]) / n;
    return p;
}

double CpuMs() {
    // getrusage, not the process's CPU clock: while the sampler's profiling timer is armed, the kernel
    // may answer that clock from the timer's own count, brought up to date only at the scheduler's
    // ticks (4 ms here): a validation of 1 ms read 0.0 ms and a 15 ms job 11 ms one time, 18 ms the
    // next. getrusage adds up the threads' own run times.
    rusage proprio{}, filhos{};
    getrusage(RUSAGE_SELF, &proprio);
    getrusage(RUSAGE_CHILDREN, &filhos);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(proprio.ru_utime) + ms(proprio.ru_stime) + ms(filhos.ru_utime) + ms(filhos.ru_stime);
}

double Ms(const Cronometro& c) {
    return CpuMs() - c.inicio;
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

Medida Mede(const std::function<void()>& trabalho) {
    Medida m;
    Amostrador a;
    QElapsedTimer t;
    Cronometro c;
    a.Inicia();
    t.start();
    c.start();
    trabalho();
    m.ms = Ms(c);
    m.relogio = Ms(t);
    m.partes = a.Para();
    return m;
}

void Imprime(const char* nome, int menor, int maior, const Medida& a, const Medida& b, const char* unidade) {
    // The times are CPU times (see CpuMs).
    std::printf("job %s: %.0f ms, %.0f ms, ratio %.2f\n", nome, a.ms, b.ms, a.ms > 0 ? b.ms / a.ms : 0.0);
    for (const auto& [tamanho, m] : {std::pair{menor, &a}, std::pair{maior, &b}}) {
        std::printf("  %d %s: banco %.0f%%, tela/layout %.0f%%, arquivo/PDF %.0f%% (%d amostras; relógio %.0f ms)\n",
                    tamanho, unidade, 100 * m->partes.banco, 100 * m->partes.tela, 100 * m->partes.arquivo,
                    m->partes.amostras, m->relogio);
        for (const QString& e : m->extras) std::printf("    %s\n", e.toUtf8().constData());
    }
    std::fflush(stdout);
}

void Falha(const QString& motivo) {
    std::fprintf(stderr, "%s\n", motivo.toUtf8().constData());
    std::exit(1);
}

}  // namespace bench
