// The incoming register and the fiscal-notes register on a year of notes of company 1 (copies of a
// demo note): the search as the clerk runs it ("&Localiza" with every situation ticked), the first paint
// of the grid, the move to the last row with its paint, and, for comparison in the same run, the
// register's own statement stepped raw by SQLite and a plain read of the table of notes.

#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/jobs/Jobs.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace bench {

namespace {

// The clock starts before the image is allocated, so the figure covers the allocation as well as
// the render. Drawing into an image of the widget's own size makes the paint happen inside this
// call instead of whenever the event loop would get to it.
double Pinta(QWidget* w) {
    Cronometro t;
    t.start();
    QImage imagem(w->size(), QImage::Format_ARGB32);
    QPainter p(&imagem);
    w->render(&p);
    return Ms(t);
}

// Every value of every row of a statement read through the C API, nothing kept.
double Passa(sqlite3_stmt* st) {
    // Text adds its length in bytes and other values add themselves as a double, so a row ('abc',
    // 2, NULL) adds 3 + 2 + 0 = 5. The sum makes the caller depend on each value read.
    double soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            soma += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                              : sqlite3_column_double(st, c);
    return soma;
}

// The dataset's statement with its binds, stepped raw.
double InstrucaoCrua(hostdb::Connection& c, data::Query& q) {
    // The text and parameters come from the dataset as the search left them, so this must run
    // after the search and before anything changes the dataset's SQL.
    auto st = c.prepare(q.SQL().Text());
    for (const QString& n : st->paramNames()) {
        data::Param* p = q.Params().FindParam(n);
        // A name the dataset has no parameter for is bound as a null value, so the statement can
        // still be executed.
        st->bind(n, p ? p->Value() : QVariant());
    }
    // Preparing and binding stay outside the clock; only the execution and the stepping of the
    // rows are timed.
    Cronometro t;
    t.start();
    st->execute();
    double soma = 0;
    while (st->next()) {
        // Columns are read straight from SQLite's statement and summed as in Passa, so no dataset
        // fields or records are built for them.
        sqlite3_stmt* linha = st->sqliteStatement();
        for (int i = 0; i < sqlite3_column_count(linha); ++i)
            soma += sqlite3_column_type(linha, i) == SQLITE_TEXT ? sqlite3_column_bytes(linha, i)
                                                                 : sqlite3_column_double(linha, i);
    }
    // The time is taken before any printing, so the output below never counts.
    const double ms = Ms(t);
    // Using the sum here gives the reads a visible purpose; it prints only when the total is
    // negative.
    if (soma < 0) std::printf("%f", soma);
    // BENCH_PLANO=1: the statement as SQLite runs it and SQLite's plan of it.
    if (qEnvironmentVariableIsSet("BENCH_PLANO")) {
        // SQLite has to be given the translated text, since the dataset's SQL is written in the
        // host dialect.
        const QByteArray sql = st->translatedSql().toUtf8();
        std::printf("%s\n", sql.constData());
        sqlite3_stmt* plano = nullptr;
        // Parameters may stay unbound because EXPLAIN QUERY PLAN describes the statement without
        // running it. If the prepare fails, no plan is printed and there is nothing to finalize.
        if (sqlite3_prepare_v2(c.handle(), ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &plano, nullptr) == SQLITE_OK) {
            // Columns 0, 1 and 3 of a plan row are the step's id, its parent's id and the
            // description; the parent id lets the tree be rebuilt from the flat lines.
            while (sqlite3_step(plano) == SQLITE_ROW)
                std::printf("%d %d %s\n", sqlite3_column_int(plano, 0), sqlite3_column_int(plano, 1),
                            reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)));
            sqlite3_finalize(plano);
        }
    }
    return ms;
}

// Unlike InstrucaoCrua, this times the prepare and the finalize too. The SQL goes to SQLite
// untranslated, so callers must write the table as SQLite stores it: one quoted name with the dot
// inside.
double LeituraSimples(sqlite3* db, const char* sql) {
    Cronometro t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const double soma = Passa(st);
    sqlite3_finalize(st);
    const double ms = Ms(t);
    if (soma < 0) std::printf("%f", soma);
    return ms;
}

// The ratios say how many times longer the search took than each reading. With busca 300, cru 150
// and simples 60 the text shows "150 ms (busca 2.00x)" and "60 ms (busca 5.0x)". Each arg call
// fills the lowest marker left, so the calls must keep the order of the markers.
QString Figuras(double busca, double cru, double simples, double pintura, double rolagem, int linhas) {
    return QStringLiteral(
               "%1 linhas; instrução crua no SQLite %2 ms (busca %3x); leitura simples da tabela %4 ms "
               "(busca %5x); primeira pintura %6 ms; rolagem até a última linha e pintura %7 ms (meta: "
               "até 100 ms)")
        .arg(linhas)
        .arg(cru, 0, 'f', 0)
        .arg(busca / cru, 0, 'f', 2)
        .arg(simples, 0, 'f', 0)
        .arg(busca / simples, 0, 'f', 1)
        .arg(pintura, 0, 'f', 1)
        .arg(rolagem, 0, 'f', 1);
}

}  // namespace

// The order of the steps matters: the copies must exist before the search, the paint and the
// scroll need the rows it lists, and the raw pass reuses the statement it left in the dataset.
Medida RegistroEntrada(int notas) {
    Sessao s;
    ui::testing::ScriptedDialogs dialogos;
    s.conexao->setUserName(QStringLiteral("DEMO"));
    s.Sql(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    // A year of notes: copies of the demo's open note 18001, one day after the other.
    s.Clona(QStringLiteral("VELDA_MAT.NOTA_ENTRADA"), QStringLiteral("T.SEQUENCIAL_NOTA_ENTRADA = 18001"),
            {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("1000000 + i")},
             {QStringLiteral("NOTA_ENTRADA"), QStringLiteral("1000000 + i")},
             {QStringLiteral("DATA_EMISSAO"),
              QStringLiteral("datetime('2024-01-01', '+' || (i % 366) || ' days')")},
             {QStringLiteral("DATA_ENTRADA"),
              QStringLiteral("datetime('2024-01-01', '+' || (i % 366) || ' days')")}},
            notas);
    // Committed before the screen opens, so that a rollback inside the screen cannot take the
    // copies away.
    s.conexao->commit();
    auto* tela = new TF_Nota_Entrada_Novo(nullptr);
    // The global points at the screen while it lives and is cleared after the delete below, so it
    // never outlasts the object.
    F_Nota_Entrada_Novo = tela;
    tela->Show();
    for (ui::CheckBox* c : {tela->CkbAbertas, tela->CkbAdvertencia, tela->CkbDivergentes, tela->CkbCanceladas,
                            tela->CkbDenegadas, tela->ChkAgAnalise, tela->ChkAnalisado, tela->CkbFechadas})
        c->SetChecked(true);
    // 2024 has 366 days and i % 366 runs from 0 to 365, so the copies fall between 1 January and
    // 31 December and this range takes in all of them; copy 366 lands on 1 January again.
    tela->DataInicialEd->SetDate(QDate(2024, 1, 1));
    tela->DataFinalEd->SetDate(QDate(2024, 12, 31));
    double pintura = 0, rolagem = 0;
    // Only the click is inside the measured call; setting the filters before it and painting after
    // it are left out of the search time.
    Medida m = Mede([&] { ui::testing::UserClick(*tela->btnLocaliza); });
    const int linhas = tela->Q_Nota_Entrada.RecordCount();
    pintura = Pinta(tela->grd_NotasEntrada->Widget());
    {
        Cronometro t;
        t.start();
        // Row indexes start at 0, so with 500 rows the last one is 499.
        tela->view_NotasEntrada->Controller.SetFocusedRowIndex(
            tela->view_NotasEntrada->ViewData.RecordCount() - 1);
        // Events queued by the move are handled before the clock is read, so their cost belongs to
        // the scroll; the paint is timed by Pinta and added.
        QApplication::processEvents();
        rolagem = Ms(t) + Pinta(tela->grd_NotasEntrada->Widget());
    }
    // With the handler gone, a later scroll of the dataset no longer runs the screen's work,
    // either during the comparison readings or while the screen is being deleted.
    tela->Q_Nota_Entrada.AfterScroll = nullptr;
    const double cru = InstrucaoCrua(*s.conexao, tela->Q_Nota_Entrada);
    // The upper bound runs to the last second of the day, so notes dated 31 December are read too.
    const double simples = LeituraSimples(
        s.conexao->handle(),
        "SELECT * FROM \"VELDA_MAT.NOTA_ENTRADA\" WHERE CODIGO_EMPRESA = 1 AND DATA_ENTRADA BETWEEN "
        "'2024-01-01 00:00:00' AND '2024-12-31 23:59:59'");
    // The test is a minimum, because the search may also list notes that were there before the
    // copies. Fewer rows than copies would mean the times describe a smaller job than the one
    // asked for.
    if (linhas < notas) Falha(QStringLiteral("o registro listou %1 notas de %2").arg(linhas).arg(notas));
    m.extras << Figuras(m.ms, cru, simples, pintura, rolagem, linhas);
    delete tela;
    F_Nota_Entrada_Novo = nullptr;
    return m;
}

// Same steps as RegistroEntrada, but only the two number columns are replaced: each copy keeps the
// dates of note 950001, and no date filter is set here.
Medida RegistroNotasFiscais(int notas) {
    Sessao s;
    ui::testing::ScriptedDialogs dialogos;
    s.conexao->setUserName(QStringLiteral("DEMO"));
    s.Sql(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    // Today's notes: copies of the demo's issued note 950001.
    s.Clona(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("T.SEQUENCIAL_NOTA_SAIDA = 950001"),
            {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("2000000 + i")},
             {QStringLiteral("NOTA_SAIDA"), QStringLiteral("2000000 + i")}},
            notas);
    s.conexao->commit();
    auto* tela = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = tela;
    tela->ShowForm();
    // A click toggles the box, so one that is already ticked must be left alone or it would be
    // cleared.
    for (ui::CheckBox* b : {tela->CkbEmEmissao, tela->CkbEmitidas, tela->CkbCanceladas, tela->CkbDenegadas})
        if (!b->Checked()) ui::testing::UserClick(*b);
    double pintura = 0, rolagem = 0;
    Medida m = Mede([&] { ui::testing::UserClick(*tela->B_Localiza); });
    const int linhas = tela->MainTable->RecordCount();
    pintura = Pinta(tela->DBGrid1->Widget());
    {
        Cronometro t;
        t.start();
        // The move is made on the dataset here, not through the grid's focused row as in
        // RegistroEntrada.
        tela->MainTable->Last();
        QApplication::processEvents();
        rolagem = Ms(t) + Pinta(tela->DBGrid1->Widget());
    }
    tela->MainTable->AfterScroll = nullptr;
    const double cru = InstrucaoCrua(*s.conexao, *tela->MainTable);
    // Copies are numbered from i = 1, so the first is 2000001 and the condition takes them all
    // while leaving out notes with lower numbers.
    const double simples = LeituraSimples(s.conexao->handle(),
                                          "SELECT * FROM \"VELDA_MAT.NOTA_SAIDA\" WHERE CODIGO_EMPRESA = 1 "
                                          "AND SEQUENCIAL_NOTA_SAIDA > 2000000");
    if (linhas < notas) Falha(QStringLiteral("o registro listou %1 notas de %2").arg(linhas).arg(notas));
    m.extras << Figuras(m.ms, cru, simples, pintura, rolagem, linhas);
    tela->Free();
    F_NotasFiscais = nullptr;
    return m;
}

}  // namespace bench
