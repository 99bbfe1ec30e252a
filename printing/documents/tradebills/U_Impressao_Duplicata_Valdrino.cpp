// Valdrino's trade bill: raw bill text from its own selection (the notes' collection titles, and one
// bill per instalment for a note without titles); no printed state.

#include "printing/documents/tradebills/U_Impressao_Duplicata.h"
#include "platform/data/Query.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using duplicata::Aparado;
using duplicata::Coluna;
using duplicata::Texto;

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");
// A mask of six zeros: note 123 prints as 000123.
const QString kNota = QStringLiteral("000000");
const QString kValor = QStringLiteral("###,###,##0.00");

// The first branch takes the notes' titles of kind 'CA'; the second makes one row per instalment,
// due at issue date plus its days, so 10 March plus 30 gives 9 April. NOT EXISTS looks at titles
// of every kind, so a note whose titles are all of another kind gets no bill. The branches match
// by position and the names come from the first, so a new column must go into both at the same
// place. The notes must already be listed under key 0.
const char* const kSql =
    "SELECT D.* FROM (\n"
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,\n"
    "       DECODE(CV.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
    "       T.DESCONTO, T.VALOR, TO_CHAR(T.DATA_DESCONTO, 'DD/MM/YYYY') DATA_DESCONTO,\n"
    "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO,\n"
    "       C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.BAIRRO, CID.DESCRICAO, CID.UF\n"
    "  FROM VELDA_FIN.TITULO_RECEBER T\n"
    "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN VELDA_MAT.NOTA_SAIDA NF ON (NF.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
    "                               OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND NF.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO))\n"
    "  JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CA'\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CID ON CID.ID_CIDADE = E.CODIGO_CIDADE\n"
    "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
    "UNION ALL\n"
    "SELECT 0, NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA), NF.DATA_EMISSAO + NVL(PC.DIAS, 0), NF.DESCONTO,\n"
    "       NF.VALOR_TOTAL, '', NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, C.RAZAO_SOCIAL,\n"
    "       C.ENDERECO || ' ' || C.NUMERO, C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.BAIRRO, C.CIDADE, C.UF\n"
    "  FROM VELDA_MAT.NOTA_SAIDA NF\n"
    "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.PARCELA_CONDICAO PC\n"
    "    ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(P.SEQUENCIAL_CONDICAO_PAGAMENTO, NF.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
    " WHERE NOT EXISTS (SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                    WHERE R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
    "                       OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))\n"
    ") D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY D.NOTA_SAIDA";

// Puts this bill's statement into the form's shared query and opens it. The layout carries this
// function as its opener, so the text is set anew each time the layout calls it.
void Abre(TF_Nota_Faturada& f) {
    f.Q_Impressao_Duplicata.Close();
    f.Q_Impressao_Duplicata.SQL().SetText(QString::fromUtf8(kSql));
    f.Q_Impressao_Duplicata.Open();
}

// Gives one of the three lines of the amount in words; a number other than 1 or 2 takes the third.
// The line number is captured by value because the piece lives on in the static layout, while the
// text is read from the form only when the piece is evaluated.
duplicata::PecaTexto Extenso(int linha) {
    return Texto(39, [linha](const TF_Nota_Faturada& f, const data::Dataset&) {
        return duplicata::MaiusculasAZ(linha == 1 ? f.texto1 : linha == 2 ? f.texto2 : f.texto3);
    });
}

// Built on the first call and shared by later ones, so its pieces must hold no data of a single
// bill. The column names are those of the outer selection in kSql: descricao, for instance, is the
// registered city for a title and the client's own city text for a note without titles. Renaming a
// column there means renaming it here.
const duplicata::TDuplicataTexto& Layout() {
    static const duplicata::TDuplicataTexto layout{
        QStringLiteral("ImprimeDuplicataValdrino"),
        {
            {7, {Coluna(98, "data_emissao", kData)}},
            {11,
             {Coluna(35, "nota_saida", kNota), Coluna(17, "valor", kValor), Coluna(17, "numero_titulo"),
              Coluna(13, "data_vencimento", kData)}},
            {16, {Coluna(39, "razao_social")}},
            {17, {Aparado(39, "endereco", 66), Coluna(10, "bairro")}},
            {18, {Aparado(39, "descricao", 62), Coluna(3, "uf"), Coluna(8, "cep")}},
            {19,
             {Coluna(39, "descricao"), Texto(0, [](const TF_Nota_Faturada&, const data::Dataset&) { return QStringLiteral(" - "); }),
              Coluna(0, "uf")}},
            {20, {Coluna(39, "cgc"), Coluna(44, "inscricao_estadual")}},
            {22, {Extenso(1)}},
            {23, {Extenso(2)}},
            {24, {Extenso(3)}},
        },
        &Abre,
        false};
    return layout;
}

}  // namespace

// Both pointer levels are dereferenced without a test, so the caller must pass an existing form.
void ImprimeDuplicataValdrino(TF_Nota_Faturada** f) { duplicata::ImprimeDuplicataTexto(**f, Layout()); }
