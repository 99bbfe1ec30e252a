// A print run of invoiced notes on the Galven form, a dot-matrix customer form that carries its items
// over to further sheets ("A TRANSPORTAR" / "DE TRANSPORTE"): the demo's loading list with that many
// notes, chosen on the invoicing screen, its invoiced-notes list, "Selecionar &Todos" and "&Nota Fiscal";
// the job goes to the print output folder.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/jobs/Jobs.h"
#include "core/U_Exportacoes.h"
#include "platform/hostdb/Connection.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaGalven.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

// Found by name in the program's export table, as the host finds the plug-in's.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_galven, ImprimeNotaSaidaGalven)

namespace bench {

Medida ImpressaoNotas(int notas) {
    Sessao s;
    ui::testing::ScriptedDialogs dialogos;
    s.conexao->setUserName(QStringLiteral("DEMO"));
    // The demo's list 6101 with that many copies of its note 6201 (and its item), each a goods item of the
    // list, in place of its own notes; each note invoices an order of its own (a copy of the note's order
    // 77, on the same list), as a loading list's notes do.
    s.Sql(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6101"));
    s.Clona(QStringLiteral("VELDA_VEN.PEDIDO"), QStringLiteral("T.SEQUENCIAL_PEDIDO = 77"),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("700000 + i")},
             {QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("CAST(700000 + i AS TEXT)")}},
            notas);
    s.Clona(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("T.SEQUENCIAL_NOTA_SAIDA = 6201"),
            {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("700000 + i")},
             {QStringLiteral("NOTA_SAIDA"), QStringLiteral("800000 + i")},
             {QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("700000 + i")}},
            notas);
    s.Sql(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_ROMANEIO = 6101 AND "
        "SEQUENCIAL_NOTA_SAIDA < 700000"));
    s.Clona(QStringLiteral("VELDA_VEN.ITEM_SAIDA_PRODUTO"), QStringLiteral("T.ID_ITEM_SAIDA_PRODUTO = 6401"),
            {{QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), QStringLiteral("700000 + i")},
             {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("700000 + i")}},
            notas);
    s.Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO, TIPO_ITEM) SELECT SEQUENCIAL_NOTA_SAIDA, 6101, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO, 'GE' FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 6101"));
    s.Sql(
        QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0, IMPRIME_NOTA_SAIDA = "
                       "'ex_impressao_nota_saida_galven'"));
    s.Sql(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    s.conexao->commit();
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    QStringList erros;
    ui::Application::Instance().OnException = [&erros](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    };

    auto* tela = new TF_Faturamento(&ui::Application::Instance());
    F_Faturamento = tela;
    tela->ShowForm();
    for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
        c->SetChecked(true);
    // The list's row made current, as a click on it does.
    auto& v = *tela->cxGrid1DBTableView1;
    const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
    int linha = -1;
    for (int i = 0; i < v.ViewData.RecordCount(); ++i)
        if (v.ViewData.Records(i).Values(col).toInt() == 6101) linha = i;
    if (linha < 0) Falha(QStringLiteral("o romaneio 6101 não está na grade do faturamento"));
    ui::testing::UserClickCell(*v.Core(), linha, 2);
    if (tela->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger() != 6101)
        Falha(QStringLiteral("o clique não escolheu o romaneio 6101"));
    F_Nota_Faturada->ShowForm();
    TF_Nota_Faturada& lista = *F_Nota_Faturada;
    double selecao = 0;
    Medida m = Mede([&] {
        Cronometro t;
        t.start();
        ui::testing::UserClick(*lista.b_Selecionar);
        selecao = Ms(t);
        ui::testing::UserClick(*lista.b_imprime_nota);
    });
    ui::Application::Instance().OnException = nullptr;
    const int impressas = s.Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE "
                                                 "SEQUENCIAL_ROMANEIO = 6101 AND SITUACAO = 'I'"))
                              .toInt();
    qint64 bytes = 0;
    const QFileInfoList arquivos = QDir(pasta.path()).entryInfoList(QDir::Files);
    for (const QFileInfo& a : arquivos) bytes += a.size();
    if (!erros.isEmpty() || impressas != notas || arquivos.isEmpty())
        Falha(QStringLiteral("%1 notas impressas de %2, %3 arquivos: %4 | %5")
                  .arg(impressas)
                  .arg(notas)
                  .arg(arquivos.size())
                  .arg(erros.join(QLatin1Char('|')), dialogos.Texts().join(QLatin1Char('|'))));
    m.extras << QStringLiteral("\"Selecionar &Todos\" %1 ms, \"&Nota Fiscal\" %2 ms; %3 notas marcadas impressas; %4 "
                               "arquivos na pasta de saída, %5 kB")
                    .arg(selecao, 0, 'f', 0)
                    .arg(m.ms - selecao, 0, 'f', 0)
                    .arg(impressas)
                    .arg(arquivos.size())
                    .arg(bytes / 1024);
    tela->Free();
    F_Faturamento = nullptr;
    textprint::DefinePastaSaida(QString());
    return m;
}

}  // namespace bench
