// Speed of the order list on a year of orders: 100,000 orders of one company with three items each,
// searched for the whole year. Measured: the open of the three-level order query, the search as the
// list runs it (with the selection of the listed orders and the items of its order row, also timed
// apart), the first paint of the banded grid (offscreen) and a scroll to the last row. The reference is
// a raw SQLite read of the same rows in the same run: the list's own statement stepped to its end with
// nothing kept (its package functions answer through the session, as they must); a plain read of the
// order and item tables is printed beside it, to show what the statement's per-order columns cost
// SQLite itself. The searches and the reads are timed in CPU time, the paint and the scroll on the wall
// clock. Not a test: run it with bench/run_pedidos [orders]; BENCH_PLANO=1 also prints the order and
// item statements as SQLite runs them and SQLite's plans of them; BENCH_REPETICOES=n keeps the least of
// n readings. The tests run it once on a few hundred orders, so that it keeps building and running;
// its figures are not judged there.

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/GridCx.h"
#include "sales/orders/U_DigitacaoPedido.h"

namespace {

// Orders of the year (the first argument may ask for fewer, to look at the parts quickly).
int kPedidos = 100000;

void executa(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "falhou: %s\n", erro ? erro : "?");
        std::abort();
    }
}

// CPU time of the process in ms: the machine is shared, and the search's work is what it spends on
// the processor, not the time it waits for one (the paint and the scroll stay on the wall clock: they
// are what the clerk waits for).
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Every column of the year's orders of company 1 and of their items, read through the C API.
double leituraCrua(sqlite3* db, int& linhas) {
    const double inicio = cpuMs();
    linhas = 0;
    double soma = 0;
    for (const char* sql :
         {"SELECT * FROM \"VELDA_VEN.PEDIDO\" WHERE CODIGO_EMPRESA = 1 AND DATA_EMISSAO BETWEEN '2024-01-01 "
          "00:00:00' AND '2024-12-31 23:59:59' AND SEQUENCIAL_PEDIDO > 100000",
          "SELECT IT.* FROM \"VELDA_VEN.ITEM_PEDIDO\" IT, \"VELDA_VEN.PEDIDO\" P WHERE P.SEQUENCIAL_PEDIDO = "
          "IT.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = 1 AND P.SEQUENCIAL_PEDIDO > 100000"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++linhas;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    soma += sqlite3_column_bytes(st, c);
                else
                    soma += sqlite3_column_double(st, c);
            }
        }
        sqlite3_finalize(st);
    }
    if (soma < 0) std::printf("%f", soma);
    return cpuMs() - inicio;
}

// The statement as SQLite runs it and SQLite's plan of it.
void imprimePlano(sqlite3* db, const QString& traduzida) {
    std::printf("%s\n", traduzida.toUtf8().constData());
    sqlite3_stmt* ep = nullptr;
    const QByteArray q = ("EXPLAIN QUERY PLAN " + traduzida).toUtf8();
    if (sqlite3_prepare_v2(db, q.constData(), -1, &ep, nullptr) == SQLITE_OK) {
        while (sqlite3_step(ep) == SQLITE_ROW)
            std::printf("%d %d %s\n", sqlite3_column_int(ep, 0), sqlite3_column_int(ep, 1),
                        reinterpret_cast<const char*>(sqlite3_column_text(ep, 3)));
        sqlite3_finalize(ep);
    }
}

double pinta(QWidget* w) {
    QElapsedTimer t;
    t.start();
    QImage imagem(w->size(), QImage::Format_ARGB32);
    QPainter p(&imagem);
    w->render(&p);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) kPedidos = std::atoi(argv[1]);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    auto conexao = hostdb::Connection::openMemory(true);
    conexao->setServerClock(QDateTime(QDate(2024, 12, 31), QTime(18, 0)));
    sqlite3* db = conexao->handle();
    QElapsedTimer t;
    t.start();
    // One year of orders of company 1 (keys above the demo's), three items each, all columns the list joins.
    executa(db, QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO \"VELDA_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                    "DATA_CRIACAO, DATA_ENTREGA, USUARIO_DIGITACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
                    "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, "
                    "SEQUENCIAL_REGIAO_VENDA, MERCADO, TIPO_FRETE, CODIGO_MODALIDADE_FRETE, SITUACAO, FECHADO, ORIGEM, "
                    "SITUACAO_SINTEGRA) "
                    "SELECT 100000 + i, CAST(100000 + i AS TEXT), 1, datetime('2024-01-01', '+' || (i % 366) || ' days'), "
                    "datetime('2024-01-01', '+' || (i % 366) || ' days'), datetime('2024-01-03', '+' || (i % 366) || ' "
                    "days'), 'DEMO', 1, CASE i % 3 WHEN 0 THEN 1001 WHEN 1 THEN 1004 ELSE 1006 END, 1, 1, 1, 1, 1, 'I', "
                    "'C', 0, CASE i % 5 WHEN 0 THEN 'E' WHEN 1 THEN 'C' WHEN 2 THEN 'F' ELSE 'A' END, i % 2, 'CA', 'H' "
                    "FROM n")
                    .arg(kPedidos));
    executa(db, QStringLiteral(
                    "INSERT INTO \"VELDA_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, EXPEDIDO, "
                    "VALOR_UNITARIO, VALOR_UNITARIO_MINIMO) "
                    "SELECT 1000000 + P.SEQUENCIAL_PEDIDO * 3 + K.K, P.SEQUENCIAL_PEDIDO, 100 + K.K + 1, "
                    "CASE K.K WHEN 2 THEN 'U' ELSE 'P' END, 10 + K.K, 10 + K.K, 0, 0, 0, 30 + K.K, 25 "
                    "FROM \"VELDA_VEN.PEDIDO\" P, (SELECT 0 K UNION ALL SELECT 1 UNION ALL SELECT 2) K "
                    "WHERE P.SEQUENCIAL_PEDIDO > 100000"));
    // No ANALYZE: an installation never has SQLite's statistics (Oracle's ANALYZE is taken and does
    // nothing), and the list is measured with the plan it gets there. With them, SQLite drives the
    // order query from its one-to-nine-row lookup tables and reads every order once per combination.
    conexao->commit();
    std::printf("dados: %d pedidos, %d itens em %.0f ms\n", kPedidos, kPedidos * 3, double(t.elapsed()));

    conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    DataModule_Library = new TDataModule_Library();
    Data_Base().SetHandle(conexao);

    int linhasCruas = 0;
    const double cru = leituraCrua(db, linhasCruas);

    auto* lista = CriaForm<TF_DigitacaoPedido>(nullptr);
    F_DigitacaoPedido = lista;
    lista->ShowForm();
    lista->ComboPeriodo->SetItemIndex(6);
    lista->Data->SetDate(QDate(2024, 1, 1));
    lista->DataFinal->SetDate(QDate(2024, 12, 31));

    // BENCH_REPETICOES=n searches n times and keeps the least CPU time of each reading: on a shared
    // machine a reading is slowed by the others' load, never sped up.
    const int repeticoes = std::max(1, qEnvironmentVariableIntValue("BENCH_REPETICOES"));
    double busca = 0, consulta = 0, instrucao = 0, selecao = 0, leituraItens = 0;
    int pedidos = 0, itens = 0;
    std::vector<double> razoes;
    for (int r = 0; r < repeticoes; ++r) {
        lista->MainTable->AfterOpen = [lista](data::Dataset& d) { lista->MainTableAfterOpen(d); };
        // The search as the list runs it (the selection of the listed orders and the items of the order row
        // it stands on included).
        double c = cpuMs();
        lista->B_LocalizaClick(*lista->B_Localiza);
        const double b = cpuMs() - c;
        busca = r == 0 ? b : std::min(busca, b);
        pedidos = lista->MainTable->RecordCount();
        itens = lista->Q_ItemPedido->Active() ? lista->Q_ItemPedido->RecordCount() : 0;

        // The order query alone: reopened with the search's text and binds (the items of its current
        // row, which follow the order query, closed meanwhile).
        lista->MainTable->AfterOpen = nullptr;
        lista->Q_ItemPedido->Close();
        lista->MainTable->Close();
        c = cpuMs();
        lista->MainTable->Open();
        const double q = cpuMs() - c;
        consulta = r == 0 ? q : std::min(consulta, q);

        // The same statement stepped raw: every value of every row read through the C API, nothing kept.
        auto st = conexao->prepare(lista->MainTable->SQL().Text());
        for (const QString& n : st->paramNames()) {
            data::Param* p = lista->MainTable->Params().FindParam(n);
            st->bind(n, p ? p->Value() : QVariant());
        }
        c = cpuMs();
        st->execute();
        double soma = 0;
        while (st->next()) {
            sqlite3_stmt* linha = st->sqliteStatement();
            for (int k = 0; k < sqlite3_column_count(linha); ++k) {
                if (sqlite3_column_type(linha, k) == SQLITE_TEXT)
                    soma += sqlite3_column_bytes(linha, k);
                else
                    soma += sqlite3_column_double(linha, k);
            }
        }
        if (soma < 0) std::printf("%f", soma);
        const double i = cpuMs() - c;
        instrucao = r == 0 ? i : std::min(instrucao, i);
        // The search against the raw statement read just after it: on a machine whose speed drifts, a
        // pair read seconds apart compares better than two least readings taken minutes apart.
        razoes.push_back(b / i);

        // What the list adds to its statement, apart: the selection of the listed orders, then the items of
        // the order row it stands on.
        QVariantList chaves;
        data::Field* sequencial = lista->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        lista->MainTable->DisableControls();
        for (lista->MainTable->First(); !lista->MainTable->Eof(); lista->MainTable->Next())
            chaves << sequencial->Value();
        lista->MainTable->First();  // the grid is painted and scrolled from its first row, as after a search
        lista->MainTable->EnableControls();
        c = cpuMs();
        LimpaClausulaIn(2);
        InsereClausulaIn(2, chaves);
        Data_Base().CommitAtOnce();
        const double s = cpuMs() - c;
        selecao = r == 0 ? s : std::min(selecao, s);
        lista->Q_ItemPedido->Close();
        c = cpuMs();
        lista->Q_ItemPedido->Open();
        const double li = cpuMs() - c;
        leituraItens = r == 0 ? li : std::min(leituraItens, li);
        if (r == 0 && getenv("BENCH_PLANO")) {
            imprimePlano(db, st->translatedSql());
            imprimePlano(db, conexao->prepare(lista->Q_ItemPedido->SQL().Text())->translatedSql());
        }
    }

    const double pintura = pinta(lista->grd_Pedido->Widget());
    t.restart();
    lista->view_Pedido->Controller.SetFocusedRowIndex(lista->view_Pedido->ViewData.RecordCount() - 1);
    QApplication::processEvents();
    const double rolagem = double(t.nsecsElapsed()) / 1e6 + pinta(lista->grd_Pedido->Widget());

    std::printf("leitura crua SQLite da mesma instrução (%d pedidos): %.0f ms\n", pedidos, instrucao);
    std::printf("consulta de pedidos (3 níveis, dataset): %.0f ms  (%.2fx)\n", consulta, consulta / instrucao);
    std::printf("busca completa da lista (com seleção e itens): %.0f ms  (%.2fx)\n", busca, busca / instrucao);
    std::sort(razoes.begin(), razoes.end());
    std::printf("  leitura a leitura, busca completa / instrução crua: mediana %.2fx (%zu leitura(s), %.2fx a "
                "%.2fx)\n",
                razoes[razoes.size() / 2], razoes.size(), razoes.front(), razoes.back());
    std::printf("  à parte: seleção dos pedidos listados %.0f ms (%.2fx), itens do pedido corrente (%d linhas) "
                "%.0f ms (%.2fx)\n",
                selecao, selecao / instrucao, itens, leituraItens, leituraItens / instrucao);
    std::printf("primeira pintura da grade: %.1f ms\n", pintura);
    std::printf("rolagem até a última linha e pintura: %.1f ms\n", rolagem);
    std::printf("para comparar, leitura das tabelas de pedidos e itens sem as colunas calculadas (%d linhas): "
                "%.0f ms (a instrução custa ao SQLite %.1fx)\n",
                linhasCruas, cru, instrucao / cru);
    std::printf("busca completa / leitura das tabelas de pedidos e itens: %.1fx (meta: até 2x)\n", busca / cru);
    std::printf("(busca, consulta e leituras em tempo de CPU, a menor de %d leitura(s); pintura e rolagem no "
                "relógio)\n",
                repeticoes);
    lista->MainTable->AfterOpen = [lista](data::Dataset& d) { lista->MainTableAfterOpen(d); };
    // Run on a few rows by the tests: a list that lost its orders or the items of its order row fails the
    // program (each order has three).
    if (pedidos < kPedidos || itens != 3) {
        std::fprintf(stderr, "a lista trouxe %d pedidos e %d itens no pedido corrente; esperados ao menos %d e 3\n",
                     pedidos, itens, kPedidos);
        return 1;
    }
    return 0;
}
