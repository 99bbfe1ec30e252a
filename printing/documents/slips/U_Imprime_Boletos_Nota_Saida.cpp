/*
 * Prints one slip per dataset row on the caller's printer component and, once the print dialog is
 * confirmed, writes each slip's number back to its title. ImprimeBoletos drives the run: it sets
 * the page from the layout, places the cells row by row and holds the title and number pairs in
 * memory until the job is closed. Only then does Registra update the titles, one by one, so a
 * declined or failed job leaves them unchanged. The text and format helpers serve the layouts'
 * cells.
 */
#include "printing/documents/slips/U_Imprime_Boletos_Nota_Saida.h"

#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"

namespace boleto {

QString Numero(double valor) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), valor); }
QString Moeda(double valor) { return rtl::FloatToStrF(valor, rtl::TFloatFormat::ffCurrency, 15, 2); }
QString NumeroBoleto(double numero) { return rtl::FormatFloat(QStringLiteral("#,##0"), numero); }

QString NotaCooperativa(const data::Dataset& d) {
    const QVariant cooperativa = LeConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    // A null or non-positive code ends here, before the observation query is run.
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0) return QString();
    data::Query q(&Data_Base(), QStringLiteral("Q_Observacao_Titulo"));
    q.SQL().SetText(QStringLiteral(
        "SELECT OBSERVACAO2 FROM VELDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :seq"));
    q.ParamByName(QStringLiteral("seq"))->SetAsInteger(d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger());
    q.Open();
    if (q.Eof()) return QString();
    // Observations 10 and 11 give "Nota Fiscal: 10/11"; the first is read apart so that no slash
    // leads.
    QString linha = QStringLiteral("Nota Fiscal: ") + q.FieldByName(QStringLiteral("Observacao2"))->AsString();
    for (q.Next(); !q.Eof(); q.Next()) linha += QLatin1Char('/') + q.FieldByName(QStringLiteral("Observacao2"))->AsString();
    return linha;
}

namespace {

// The page a run sets, put back as it was afterwards.
struct Pagina {
    int linhas, colunas;
    textprint::TFonteTamanho fonte;
    textprint::TLPP lpp;
    explicit Pagina(const textprint::TRDprint& rd)
        : linhas(rd.TamanhoQteLinhas), colunas(rd.TamanhoQteColunas), fonte(rd.FonteTamanhoPadrao),
          lpp(rd.TamanhoQteLPP) {}
    void Aplica(textprint::TRDprint& rd) const {
        rd.TamanhoQteLinhas = linhas;
        rd.TamanhoQteColunas = colunas;
        rd.FonteTamanhoPadrao = fonte;
        rd.TamanhoQteLPP = lpp;
    }
};

// The form's number becomes the title's nosso número. A typed line the title kept belonged to a slip of
// its former number, which the payer no longer holds: it goes with it (the pre-printed form has its own).
void Registra(double titulo, double numero) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Registra_Boleto"));
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I',\n"
        "       LINHA_DIGITAVEL_BOLETO = NULL, LINHA_DIGITAVEL = NULL\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // Going through qint64 keeps all the digits: QString::number on the double itself would turn
    // 12345678 into 1.23457e+07.
    q.ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsString(QString::number(qint64(numero)));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

}  // namespace

void ImprimeBoletos(data::Query& q, textprint::TRDprint& rd, const TLayoutBoleto& layout) {
    if (!q.Active()) q.Open();
    double n = q.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat();
    q.First();
    // Taken before the layout's values are written, or the restore would put those back instead of
    // the caller's.
    const Pagina anterior(rd);
    // Credinosp's eight lines per inch stay only for its own run.
    auto restaura = [&] {
        if (layout.lpp) anterior.Aplica(rd);
    };
    if (layout.definePagina) {
        rd.TamanhoQteLinhas = layout.linhas;
        rd.TamanhoQteColunas = layout.colunas;
        rd.FonteTamanhoPadrao = layout.fonte;
        if (layout.lpp) rd.TamanhoQteLPP = *layout.lpp;
    }
    std::vector<std::pair<double, double>> boletos;  // title, number
    try {
        rd.Abrir();
        formulario::TFormularioNota p(rd);
        while (!q.Eof()) {
            p.Campos(layout.campos, q);
            if (layout.linhaNumero > 0) p.Imp(layout.linhaNumero, layout.colunaNumero, NumeroBoleto(n));
            if (layout.extra) layout.extra(p, q);
            // The key is read before Next leaves the row. Starting at 41, three titles are paired
            // with 41, 42 and 43.
            boletos.emplace_back(q.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat(), n);
            q.Next();
            n += 1;
            // Leaves before Novapagina, so the last slip is not followed by a blank page.
            if (q.Eof()) break;
            rd.Novapagina();
        }
        const bool confirmado = rd.Setup();
        rd.Fechar();
        restaura();
        // Only slips that went to the printer are numbered and printed.
        if (!confirmado) return;
    } catch (...) {
        // The failure may come before the job opens or after it closes; only an open one is
        // cancelled, and the exception goes on to the caller.
        if (rd.Aberto()) rd.Cancela();
        restaura();
        throw;
    }
    for (const auto& [titulo, numero] : boletos) Registra(titulo, numero);
}

}  // namespace boleto
