/*
 * Lists on screen the fields in which slips differ from their homologated configuration, with old
 * and new values. The constructor sets the query text and builds the whole layout once, while
 * Pr_ImprimeDivergenciaHomologacao reads the rows again and fills the user and title labels for
 * each run. The report has no filter of its own: it shows what the divergence table holds at that
 * moment.
 */
#include "finance/receivables/slips/U_Rel_DivergenciaHomologacao.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao()
    : Q_DivergenciaHomologacaoBoleto(&Data_Base(), QStringLiteral("Q_DivergenciaHomologacaoBoleto")) {
    // Every join is an inner one, so a divergence appears only if its account, title, company,
    // species, agency and bank all exist. Sorting by field name groups the rows of the same
    // setting.
    Q_DivergenciaHomologacaoBoleto.SQL().SetText(QStringLiteral(
        "SELECT d.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       e.ID_ESPECIE_COBRANCA || ' - ' || e.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\n"
        "       d.SEQUENCIAL_TITULO_RECEBER,\n"
        "       '(' || LPAD(t.CODIGO_EMPRESA, 2, '0') || ')' || emp.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       t.CODIGO_BANCO || ' - ' || b.NOME BANCO_DESCRICAO,\n"
        "       a.NUMERO_AGENCIA || ' - ' || a.NOME AGENCIA_DESCRICAO,\n"
        "       c.NUMERO_CONTA || '-' || c.DIGITO || ' - ' || c.NOME CONTA_DESCRICAO,\n"
        "       d.CAMPO_ALTERADO, d.VALOR_ANTIGO, d.VALOR_NOVO\n"
        "  FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO d\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = d.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER t ON t.SEQUENCIAL_TITULO_RECEBER = d.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELDA_FIS.EMPRESA emp ON emp.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = d.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELDA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\n"
        "  JOIN VELDA_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO\n"
        " ORDER BY d.CAMPO_ALTERADO"));
    report::Report& r = ppR_DivergenciaHomologacao;
    r.Title = QStringLiteral("Divergências Homologação Boleto");
    r.SetDataPipeline(report::PipelineDe(Q_DivergenciaHomologacaoBoleto));
    r.PageHeader.Height = 52;
    auto* logo = r.PageHeader.Add<report::Image>(QStringLiteral("ppImageLogo"), 0.0, 0.0, 30.0, 15.0);
    lblTitulo = r.PageHeader.Add<report::Label>(QStringLiteral("lblTitulo"), QString(), 35, 2, 150, 8);
    const char* const rotulos[][2] = {{"Empresa:", "RAZAO_SOCIAL"},
                                      {"Banco:", "BANCO_DESCRICAO"},
                                      {"Agência:", "AGENCIA_DESCRICAO"},
                                      {"Conta Corrente:", "CONTA_DESCRICAO"},
                                      {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // The five lines start at 17, 23, 29, 35 and 41, the last ending at 46, just above the column
    // headings at 47. Those end at 52, the header's height, so another line here means moving the
    // headings and raising that height.
    double y = 17;
    int i = 0;
    for (const auto& par : rotulos) {
        // The labels hold accented UTF-8 text and need fromUtf8; the column names are plain ASCII,
        // for which QLatin1String is enough.
        r.PageHeader.Add<report::Label>(QStringLiteral("lblCabecalho%1").arg(++i), QString::fromUtf8(par[0]), 0, y, 35, 5);
        r.PageHeader.Add<report::DBText>(QStringLiteral("txtCabecalho%1").arg(i), QLatin1String(par[1]), 36, y, 150, 5);
        y += 6;
    }
    r.PageHeader.Add<report::Label>(QStringLiteral("lblCampoAlterado"), QStringLiteral("Campo Alterado"), 0, 47, 60, 5);
    r.PageHeader.Add<report::Label>(QStringLiteral("lblValorAntigo"), QStringLiteral("Valor Antigo"), 62, 47, 62, 5);
    r.PageHeader.Add<report::Label>(QStringLiteral("lblValorNovo"), QStringLiteral("Valor Novo"), 126, 47, 64, 5);
    r.Detail.Height = 6;
    // The x and width given to each memo repeat those of its heading in the page header, so the
    // two have to be changed together.
    auto memo = [&r](const char* nome, const char* campo, double x, double w) {
        auto* m = r.Detail.Add<report::Memo>(QLatin1String(nome), x, 0.0, w, 5.0);
        m->DataField = QLatin1String(campo);
    };
    memo("mmCampoAlterado", "CAMPO_ALTERADO", 0, 60);
    memo("mmValorAntigo", "VALOR_ANTIGO", 62, 62);
    memo("mmValorNovo", "VALOR_NOVO", 126, 64);
    r.PageFooter.Height = 8;
    r.PageFooter.Add<report::Label>(QStringLiteral("lblUsuarioTexto"), QStringLiteral("Usuário:"), 0, 1, 18, 5);
    lblUsuario = r.PageFooter.Add<report::Label>(QStringLiteral("lblUsuario"), QString(), 19, 1, 60, 5);
    r.PageFooter.Add<report::Label>(QStringLiteral("lblEmissao"), QStringLiteral("Emissão:"), 120, 1, 18, 5);
    // The time is taken from the report when the text is calculated, not when the layout is built.
    r.PageFooter.Add<report::CalcText>(
        QStringLiteral("txtEmissao"),
        [&r] { return r.PrintDateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }, 139, 1, 51, 5);
    // The company logo, once; a failure leaves it empty.
    r.BeforePrint = [logo](report::Report&) {
        // Tag marks that loading was already tried. It is set before the attempt, so a logo that
        // fails isn't asked for again on later prints of the same object.
        if (logo->Tag != 0) return;
        logo->Tag = 1;
        try {
            logo->Picture = LogotipoEmpresa();
        } catch (const std::exception&) {
        }
    };
}

// Closing before opening forces a fresh read, since the divergence rows may have changed after the
// previous run.
void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    Q_DivergenciaHomologacaoBoleto.Close();
    Q_DivergenciaHomologacaoBoleto.Open();
    // Closes the query on leaving the function, also when the preview throws. Being declared
    // before the preview, it acts after the preview has been released, so the data stays open
    // while the report is shown.
    struct Fecha {
        data::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Q_DivergenciaHomologacaoBoleto};
    lblUsuario->Caption = UsuarioAtual();
    lblTitulo->Caption = QStringLiteral("Divergências Homologação Boleto");
    ppR_DivergenciaHomologacao.DeviceType = report::TDeviceType::Screen;
    // The preview has no owner here, so both the normal path and the catch block must release it;
    // the exception is then passed on to the caller.
    auto* preview = new TF_Preview(nullptr);
    try {
        preview->Execute(&ppR_DivergenciaHomologacao);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}
