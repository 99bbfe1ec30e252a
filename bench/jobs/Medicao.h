#pragma once
// What every job of bench_jobs shares: a timer of the whole job, a sampler of the process's CPU time
// that tells where it went (the database: SQLite and the session's stand-in of the host database; the
// file or PDF written; the rest is the screen or the layout), and the lines the script reads.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bench {

// Where the samples of one measured stretch fell, as parts of one.
struct Partes {
    double banco = 0, tela = 0, arquivo = 0;
    int amostras = 0;
};

// Samples the program counter of the process every millisecond of CPU time between Inicia and Para
// (SIGPROF); the samples are placed by the shared library and symbol they fall in.
class Amostrador {
  public:
    void Inicia();
    Partes Para();
};

// The CPU time of this process and of the children it waited for, in ms: the machine is shared, and
// a job's work is what it spends on the processor, not the time it waits for one.
double CpuMs();

// A stopwatch of that CPU time.
struct Cronometro {
    double inicio = 0;
    void start() { inicio = CpuMs(); }
    void restart() { start(); }
};
double Ms(const Cronometro& c);

// One size of a job: its CPU time in ms (and the wall clock's), where it went, and the further figures
// the job prints.
struct Medida {
    double ms = 0;
    double relogio = 0;
    Partes partes;
    QStringList extras;
};

// Runs the measured part of one size under the timer and the sampler.
Medida Mede(const std::function<void()>& trabalho);

// "job <name>: <smaller> ms, <larger> ms, ratio <r>" and then the shares and the extras of each size.
void Imprime(const char* nome, int menor, int maior, const Medida& a, const Medida& b, const char* unidade);

double Ms(const QElapsedTimer& t);

// Stops the program with the reason (a job that lost its work must not print figures).
[[noreturn]] void Falha(const QString& motivo);

}  // namespace bench
