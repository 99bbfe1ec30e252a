// Invoicing a loading list from the invoicing screen: the list ticked in the grid, "&Faturar", the
// confirmation answered; the notes, their titles and the slips' typed lines are made and committed.
// The installation is the invoicing tests' own (company 1 "FRIG" under the billing-date control, the
// slip species homologated on bank 1's account, the typed line on the DANFE).

#include "bench/jobs/Jobs.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace bench {

// Sets up the installation and one loading list, drives the invoicing form up to the ticked row,
// and times just the click on the button. Everything before the click is committed, and the answer
// to the confirmation is queued ahead of it, because the click runs through the dialog without
// returning here. Afterwards the tables, the collected exceptions and the dialog texts show
// whether the run was complete. The form's global pointer, the application's exception handler and
// the static list of slip generations outlive a call, so they are reset around the run.
Medida FaturamentoRomaneio(int pedidos) {
    Sessao s(false);
    auto sql = [&s](const QString& t) {
        s.Sql(t);
        s.conexao->commit();
    };
    ui::testing::ScriptedDialogs dialogos;
    // The same day as the billing-date row and the loading list below; the three dates have to
    // move together.
    s.conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // Matches the USUARIO_EMPRESA row below, which ties this user to company 1.
    s.conexao->setUserName(QStringLiteral("FATURISTA"));
    // Order counts here: the UPDATE near the end gives the species its bank and portfolio, and
    // would match no row if it ran before the species is inserted. The list's plate is also the
    // one registered for the equipment.
    for (const char* t : {
             "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, CEP) "
             "VALUES (1, 'FRIGORIFICO TESTE', 'FRIG', '11.222.333/0001-81', '79000-000')",
             "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)",
             "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
             "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_DT_FATURAMENTO, "
             "PESQUISA_AUTOMATICA_ROMANEIO, "
             "INCLUIR_LINHA_DIGITAVEL_DANFE) VALUES (1, 1, 0, 1)",
             "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES "
             "(1, 'VENDA', 1)",
             "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, "
             "'BOLETO', 'CO')",
             "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1001, 1, "
             "'MERCADO BOM')",
             "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 'MERCADO BOM', 1)",
             "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (104, 'FRIGORIFICO "
             "TESTE', 1)",
             "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
             "CGC, "
             "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (2, 104, 'FROTA PROPRIA', '11222333000181', 1)",
             "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, "
             "CAPACIDADE_CARGA) "
             "VALUES (1, 'TRUCK', 'ABC1D23', 'A', 10)",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
             "TIPO_CLASSIFICACAO) "
             "VALUES (1, 101, 'TRASEIRO C/ OSSO', 'CCO')",
             "INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
             "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')",
             "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1)",
             // The slip species on bank 1, homologated on its default account.
             "INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) "
             "VALUES (1, 24190)",
             "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, "
             "TIPO_NUMERACAO_BOLETO) "
             "VALUES (1, 'BANCO DO BRASIL', 24190, 'B')",
             "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, "
             "NUMERO_CONTA, DIGITO, "
             "CODIGO_EMPRESA, CODIGO_EMPRESA_BANCO) VALUES (24190, 1, '1234', '55667', '8', 1, '1234567')",
             // With the agreement of 7 and the portfolio bank 1's bar code needs.
             "UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 1, CODIGO_CARTEIRA = '17' WHERE ID_ESPECIE_COBRANCA = 1",
             // The list ready to invoice: plate, its state and the seal.
             "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, "
             "UF_PLACA, "
             "NUMERO_LACRE, CODIGO_MODALIDADE_FRETE) VALUES (5001, 1, TO_DATE('02/03/2026 08:00', "
             "'DD/MM/YYYY HH24:MI'), "
             "'ABC1D23', 'MS', 'L1', 0)",
         })
        sql(QString::fromUtf8(t));
    // Its approved orders, five items each.
    sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO \"VELDA_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO, "
            "SITUACAO, "
            "EXPEDIDO) SELECT 7000 + i, CAST(7000 + i AS TEXT), 1, 1, 1001, 1, 5001, 'A', 1 FROM n")
            .arg(pedidos));
    // Each order is crossed with K from 0 to 4, and the factor of 10 keeps the item keys apart:
    // order 7001 gets 70010 to 70014, order 7002 starts at 70020. There is no WHERE, so every
    // order in the table receives five items. Ordered, shipped and to-invoice quantities are all
    // 10, leaving nothing partly shipped.
    sql(QStringLiteral(
        "INSERT INTO \"VELDA_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO, VALOR_UNITARIO) "
        "SELECT P.SEQUENCIAL_PEDIDO * 10 + K.K, P.SEQUENCIAL_PEDIDO, 1, 10, 10, 10, 1, 12.5 "
        "FROM \"VELDA_VEN.PEDIDO\" P, (SELECT 0 K UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
        "UNION ALL SELECT 4) K"));

    // An exception that ends in the application's handler does not reach this function, so its
    // text is collected here for the check after the click. The handler refers to a local list and
    // is therefore removed before returning.
    QStringList erros;
    ui::Application::Instance().OnException = [&erros](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    };
    // The list is static and keeps entries from earlier runs in the same process, such as the
    // warm-up; emptied here, its size at the end counts this run alone.
    TF_eDocImpressaoBoleto::GeracoesRegistradas().clear();
    auto* tela = new TF_Faturamento(&ui::Application::Instance());
    // The global is set before the form is shown and cleared after it is freed, so it does not
    // keep pointing at a dead form.
    F_Faturamento = tela;
    tela->ShowForm();
    // No search button is pressed, so the grid's rows come from showing the form and ticking these
    // boxes.
    for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
        c->SetChecked(true);
    auto& v = *tela->cxGrid1DBTableView1;
    // The list is recognised by its key's column, looked up by field name, while the click goes to
    // column 0 to tick the row. If 5001 is not in the grid nothing is ticked, and the count of
    // notes below gives it away.
    const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
    for (int i = 0; i < v.ViewData.RecordCount(); ++i)
        if (v.ViewData.Records(i).Values(col).toInt() == 5001) v.Core()->ClickCell(i, 0);
    // Calls recorded while the screen opened are dropped first, so that the texts read later
    // belong to the click.
    dialogos.ClearCalls();
    dialogos.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
    Medida m = Mede([&] { ui::testing::UserClick(*tela->b_faturar); });
    ui::Application::Instance().OnException = nullptr;
    // The counts cover whole tables, so they stand for this run only because the setup adds no
    // notes or titles itself.
    const int notas = s.Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA")).toInt();
    const int titulos = s.Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")).toInt();
    const int linhas =
        s.Valor(
             QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE LINHA_DIGITAVEL IS NOT NULL"))
            .toInt();
    // One note is expected per order, whatever its items: 20 orders with 100 items must give 20
    // notes. The closing message is required as well, while the titles and typed lines only go
    // into the report. The two joined texts go into one arg call, which fills both places in a
    // single pass, so a percent sign inside an error text is not taken for a placeholder.
    if (!erros.isEmpty() || notas != pedidos ||
        !dialogos.Texts().contains(QStringLiteral("Processamento Concluído!")))
        Falha(QStringLiteral("o faturamento fez %1 notas de %2: %3 | %4")
                  .arg(notas)
                  .arg(pedidos)
                  .arg(erros.join(QLatin1Char('|')), dialogos.Texts().join(QLatin1Char('|'))));
    m.extras << QStringLiteral(
                    "%1 notas, %2 títulos, %3 notas com a linha digitável do boleto; %4 gerações de boleto")
                    .arg(notas)
                    .arg(titulos)
                    .arg(linhas)
                    .arg(TF_eDocImpressaoBoleto::GeracoesRegistradas().size());
    tela->Free();
    F_Faturamento = nullptr;
    return m;
}

}  // namespace bench
