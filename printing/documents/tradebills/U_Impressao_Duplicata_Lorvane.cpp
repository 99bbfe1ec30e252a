// Lorvane's trade bill on RDPrintDup: one job per open title, each with its print dialog; a confirmed
// title goes from "G" to "I" once its job is closed.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/tradebills/U_Impressao_Duplicata.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::comp17;

namespace {

// The open titles under key 2; with no title there, the open titles of the notes under key 1 (what
// the invoicing screens' trade-bill buttons fill).
const char* const kTitulos =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,\n"
    "       DECODE(CV.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
    "       T.VALOR, T.DESCONTO, T.DATA_DESCONTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, C.RAZAO_SOCIAL,\n"
    "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC, C.TIPO_PESSOA, C.INSCRICAO_ESTADUAL,\n"
    "       TRIM(C.ENDERECO_COBRANCA || DECODE(C.NUMERO_COBRANCA, NULL, '', ' ' || C.NUMERO_COBRANCA)\n"
    "            || DECODE(C.CEP_COBRANCA, NULL, '', ' - CEP.' || C.CEP_COBRANCA)\n"
    "            || DECODE(C.CIDADE_COBRANCA, NULL, '', ' - ' || C.CIDADE_COBRANCA)\n"
    "            || DECODE(C.UF_COBRANCA, NULL, '', '-' || C.UF_COBRANCA)) PRACA_PAGAMENTO,\n"
    "       NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA, C.CIDADE DESCRICAO, C.UF,\n"
    "       DECODE(R.CODIGO_REPRESENTANTE, NULL, '', R.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL) REPRESENTANTE,\n"
    "       T.ABATIMENTO, TO_CHAR(NF.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA\n"
    "  FROM VELDA_FIN.TITULO_RECEBER T\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    "  LEFT JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
    "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND (T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    "        OR (NOT EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    "            AND RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)))\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// Both conditions must hold: an instruction of the title with CAMPO_MODIFICACAO 'A', and an order
// item behind the title with a contractual discount above 0. COUNT(*) without grouping returns one
// row in any case, so the caller can read QUANTIDADE without testing for an empty result.
const char* const kAcordo =
    "SELECT COUNT(*) QUANTIDADE\n"
    "  FROM VELDA_FIN.INSTRUCAO_TITULO I, VELDA_FIN.INSTRUCAO_COBRANCA IC\n"
    " WHERE I.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "   AND IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND IC.CAMPO_MODIFICACAO = 'A'\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_VEN.ITEM_PEDIDO IP\n"
    "                WHERE R.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
    "                  AND IP.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND IP.DESCONTO_CONTRATUAL > 0)";

// Reaches the rural property through the counter sale tied to the title. A title without such a
// sale or property gives no row, and the caller then stays with the client's data.
const char* const kPropriedade =
    "SELECT P.INSCRICAO_PRODUTOR, P.ENDERECO, P.CIDADE, P.CEP, P.UF\n"
    "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.VENDA_PDV V, VELDA_COOP.PROPRIEDADE_RURAL P\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "   AND V.SEQUENCIAL_VENDA_PDV = R.SEQUENCIAL_VENDA_PDV AND P.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL";

// The flag lives on the form, so the question comes once per form and its answer serves later runs
// too. It is set after an empty answer as well, which therefore isn't asked again. The default
// answer gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES".
void CondicoesEspeciais(TF_Nota_Faturada& f) {
    if (f.VerificouCondEspeciais) return;
    const QString resposta = ui::InputBox(QString::fromUtf8("Condições Especiais"), QString(), QStringLiteral("5,00%"));
    if (resposta.trimmed().isEmpty())
        f.CondEspeciais.clear();
    else
        // The answer goes in as typed: a plain replacement, never a format.
        f.CondEspeciais = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES")
                              .replace(QStringLiteral("%S"), resposta);
    f.VerificouCondEspeciais = true;
}

// These go through FieldByName, unlike TextoOuVazio, so the statement has to supply the columns
// they name.
QString T(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsString(); }
double N(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsFloat(); }

// An empty text sends nothing to the page, which lets the caller pass optional values, such as
// cleared special conditions, without testing them.
void Imprime(formulario::TFormularioNota& p, int linha, int coluna, const QString& texto, textprint::TFonte estilo = {}) {
    if (!texto.isEmpty()) p.Imp(linha, coluna, texto, estilo);
}

}  // namespace

// The question on special conditions comes before the titles are selected, so it appears even when
// no title is found. After that each title is a job of its own: look up, draw, confirm, close,
// mark.
void ImprimeDuplicataLorvane(TF_Nota_Faturada** form) {
    TF_Nota_Faturada& f = **form;
    CondicoesEspeciais(f);

    data::Query& q = f.Q_Impressao_Duplicata;
    q.Close();
    // The statement goes straight into the query and leaves sql_impressao_duplicata alone.
    // AbreDuplicatas sets its own text at each opening, so the two uses of this query don't
    // disturb each other.
    q.SQL().SetText(QString::fromUtf8(kTitulos));
    q.Open();
    data::Query& obs = f.Q_Titulo_Observacao;
    obs.Close();
    obs.SQL().SetText(QStringLiteral(
        "SELECT OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4 FROM VELDA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    auto propriedade = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Propriedade"));
    propriedade->SQL().SetText(QString::fromUtf8(kPropriedade));
    // The texts of the three lookup queries are set once before the loop; inside it they are
    // closed, given the next title and opened again.
    data::Query acordo(&Data_Base(), QStringLiteral("Q_Acordo"));
    acordo.SQL().SetText(QString::fromUtf8(kAcordo));

    textprint::TRDprint& rd = f.RDPrintDup;
    for (q.First(); !q.Eof(); q.Next()) {
        const double titulo = N(q, "sequencial_titulo_receber");
        // Declared outside the job because the mark is made after Trabalho returns. If the body
        // raises, Trabalho passes the error on, this title stays unmarked and the loop ends.
        bool confirmado = false;
        duplicata::Trabalho(rd, [&] {
            acordo.Close();
            acordo.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
            acordo.Open();
            // Used on the rebate line alone; a title without a rebate doesn't show it.
            const QString sufixo = N(acordo, "QUANTIDADE") > 0 ? QStringLiteral("REF. ACORDO COMERCIAL") : QString();

            propriedade->Close();
            propriedade->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
            propriedade->Open();
            // A property's value that is present replaces the title's, column by column.
            auto dado = [&](const char* colunaPropriedade, const char* coluna) {
                // A property with a city but a blank CEP prints its own city beside the client's
                // CEP.
                if (!propriedade->Eof()) {
                    const QString v = T(*propriedade, colunaPropriedade);
                    if (!v.trimmed().isEmpty()) return v;
                }
                return T(q, coluna);
            };

            duplicata::ExtensoComAsteriscos(f, N(q, "valor"));

            formulario::TFormularioNota p(rd);
            const QDateTime emissao = q.FieldByName(QStringLiteral("data_emissao"))->AsDateTime();
            const QDateTime vencimento = q.FieldByName(QStringLiteral("data_vencimento"))->AsDateTime();
            Imprime(p, 7, 56, duplicata::CabecalhoData(emissao));
            Imprime(p, 9, 7, duplicata::MaiusculasAZ(MesPorExtenso(emissao.date().month())));
            Imprime(p, 9, 22, QString::number(emissao.date().year()));
            Imprime(p, 11, 29, T(q, "numero_titulo"), comp17);
            Imprime(p, 11, 38, QStringLiteral("R$"));
            Imprime(p, 11, 41, duplicata::Valor(N(q, "valor")));
            Imprime(p, 11, 53, T(q, "numero_titulo"), comp17);
            // Just the dates are compared, so a different time on the same day still counts as due
            // on presentation.
            Imprime(p, 11, 62,
                    vencimento.date() == emissao.date() ? QStringLiteral("C/Apresen.")
                                                        : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento),
                    comp12);
            if (N(q, "abatimento") > 0) {
                Imprime(p, 13, 36, QStringLiteral("R$ ") + T(q, "abatimento") + QLatin1Char(' ') + sufixo, comp17);
            } else if (N(q, "desconto") > 0) {
                Imprime(p, 13, 38, T(q, "desconto"));
                Imprime(p, 13, 60, T(q, "data_desconto"));
            }
            Imprime(p, 14, 38, f.CondEspeciais, comp17);
            // The name, like the tax id further down, comes from the client even when a property
            // supplies the address.
            Imprime(p, 15, 39, T(q, "razao_social"));
            Imprime(p, 16, 39, dado("ENDERECO", "ENDERECO"));
            Imprime(p, 17, 39, dado("CIDADE", "descricao"));
            Imprime(p, 17, 66, dado("CEP", "cep"), comp17);
            Imprime(p, 17, 77, dado("UF", "uf") + QLatin1Char(' '), comp17);
            Imprime(p, 18, 39, T(q, "praca_pagamento").left(70), comp17);
            Imprime(p, 19, 39, T(q, "bairro_cobranca").left(50), comp17);
            Imprime(p, 20, 39, duplicata::Documento(T(q, "tipo_pessoa"), T(q, "cgc")), comp17);
            Imprime(p, 20, 66, dado("INSCRICAO_PRODUTOR", "inscricao_estadual"), comp17);
            Imprime(p, 22, 38, duplicata::LinhaExtenso(f.texto1));
            Imprime(p, 23, 38, duplicata::LinhaExtenso(f.texto2));
            Imprime(p, 24, 38, duplicata::LinhaExtenso(f.texto3));
            // The note is joined with LEFT JOIN, so a title without one has no day here. The test
            // also catches a text of blanks, which Imprime would print.
            if (!T(q, "nota_dia_saida").trimmed().isEmpty()) Imprime(p, 31, 29, T(q, "nota_dia_saida"));
            Imprime(p, 32, 29, T(q, "descricao_especie_cobranca"));
            // The label counts towards the 52 characters: it takes 16 and leaves 36 for the code
            // and name. It prints even when the title has no representative.
            Imprime(p, 33, 29, (QStringLiteral("REPRESENTANTE.: ") + T(q, "representante")).left(52));

            obs.Close();
            obs.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
            obs.Open();
            int n = 0;
            for (obs.First(); !obs.Eof(); obs.Next(), ++n) {
                Imprime(p, 13 + n, 2, T(obs, "observacao1"));
                Imprime(p, 13 + n, 5, T(obs, "observacao2"));
                Imprime(p, 13 + n, 13, T(obs, "observacao3"));
                Imprime(p, 13 + n, 17, AlinhaDireita(rtl::FormatFloat(QStringLiteral("0.00"), N(obs, "observacao4")), 10));
            }

            // The dialog comes once the page is drawn. Its answer is kept and not acted on here:
            // the job is closed either way, and the mark alone depends on it.
            confirmado = rd.Setup();
            rd.Fechar();
        });
        // Marked once its job went to the printer.
        if (confirmado) {
            duplicata::MarcaDuplicataImpressa(titulo);
            // Committed title by title, so a failure on a later one leaves the earlier marks in
            // place. The text path differs, with one commit after all its titles.
            Data_Base().CommitAtOnce();
        }
    }
}
