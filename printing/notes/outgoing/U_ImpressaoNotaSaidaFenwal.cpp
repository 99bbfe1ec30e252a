/*
 * Prints outgoing notes on a 72-line, 83-column form, one job a note, and marks a note as printed
 * once its preview reports a print. The entry function fills a layout with two callbacks: one
 * before the job checks the series and keeps the note's keys, one after closing writes them back,
 * and a shared NotaImpressa links the two. For a note, an Impressao turns the items into rows, has
 * them planned over sheets and prints header, body, totals, observations and stub at fixed
 * positions. The form's queries are shared and their cursors move, so the order of the steps in
 * Nota matters.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaFenwal.h"

#include <QDateTime>
#include <memory>
#include <vector>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

using textprint::comp12;
using textprint::comp17;
const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kAutorizada = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

// 11 rows from line 25; a later sheet brings the amount forward on 25; no row below line 35 (the carry
// line takes 36).
const formulario::RegraContinua kCorpo{11, 11, 25, 26, 35};

// A column the query doesn't have reads as empty text, as 0 in Numero and as null in Nulo, so a
// query without some column still prints and that place stays blank or zero.
QString Coluna(const data::Dataset& d, const char* nome) {
    const data::Field* c = d.FindField(QLatin1String(nome));
    return c ? c->AsString() : QString();
}
double Numero(const data::Dataset& d, const char* nome) {
    const data::Field* c = d.FindField(QLatin1String(nome));
    return c ? c->AsFloat() : 0;
}
bool Nulo(const data::Dataset& d, const char* nome) {
    const data::Field* c = d.FindField(QLatin1String(nome));
    return !c || c->IsNull();
}
// Formats first and pads on the left afterwards, so figures of different length end in the same
// column: 7 with mask "#0" and width 2 becomes a blank and "7".
QString Direita(const QString& mascara, double valor, int largura) {
    return formulario::PreencheEsquerda(rtl::FormatFloat(mascara, valor), largura);
}
QString Dois(int n) {
    return rtl::FormatFloat(QStringLiteral("00"), n);
}

// The note as it was when its job closed: the write after a print from the preview needs it.
struct NotaImpressa {
    // The keys are kept as doubles because they are read with AsFloat and bound again with
    // SetAsFloat. gravar starts false, so nothing is written unless the callback before the job
    // has filled this in.
    double nota = 0, pedido = 0;
    QString serie;
    bool gravar = false;
};

// The result has two entries in every case: the numbering flag, then the series, which may be
// null. A company without a row gives 0 and a null series, which the caller treats as a company
// that doesn't number its notes.
QVariantList Parametros(int empresa) {
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral("SELECT controla_numeracao_nota, serie FROM VELDA_VEN.PARAMETROS WHERE codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    q.Open();
    if (q.Eof()) return {0, QVariant()};
    return {q.FieldByName(QStringLiteral("CONTROLA_NUMERACAO_NOTA"))->AsInteger(), q.FieldByName(QStringLiteral("SERIE"))->Value()};
}

// Holds the state of one note. Nota must set numero_, documento_, hora_ and suframa_ before it
// calls the other methods, since they print or test these without checking that they were filled.
class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, formulario::TFormularioNota& p) : f_(f), p_(p) {}
    void Nota();

  private:
    const data::Query& n() const { return f_.Q_Imprime_Nota; }
    // Empty text is dropped here, so callers can pass a column straight through without testing
    // it. Text made of blanks still goes to the form.
    void Imp(int l, int c, const QString& s, textprint::TFonte e = {}) {
        if (!s.isEmpty()) p_.Imp(l, c, s, e);
    }
    void Cabecalho(bool primeira);
    void Faturas();
    std::vector<formulario::LinhaContinua> Corpo();
    void Continuacao(int folha, int folhas, double transportado, int ultima);
    void Canhoto();
    void Fechamento();
    void LinhaIcms();

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    QString numero_, documento_, hora_;
    bool suframa_ = false;
};

// Runs for the first sheet and again for each continuation sheet. With primeira false it stops
// after the customer block, so the time, the fiscal seal and the instalments appear on the first
// sheet only.
void Impressao::Cabecalho(bool primeira) {
    const data::Query& d = n();
    const bool estrangeiro = Coluna(d, "TIPO_PESSOA").trimmed() == QLatin1String("E");
    Imp(6, 52, QStringLiteral("XX"));
    Imp(6, 70, numero_, textprint::expandido);
    Imp(11, 2, Coluna(d, "DESCRICAO_NATUREZA_OPERACAO").left(40), comp17);
    const QString operacao = Coluna(d, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // Puts a point after the first digit of the operation code: "5102" prints as "5.102". The test
    // for empty text keeps a lone point off the form.
    if (!operacao.isEmpty()) Imp(11, 28, operacao.left(1) + QLatin1Char('.') + operacao.mid(1, 15), textprint::comp20);
    Imp(14, 2, Coluna(d, "NOME_CLIENTE").left(94), comp17);
    Imp(14, 53, documento_);
    Imp(14, 73, formulario::Formata(d.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value(), kData));
    Imp(16, 2, Coluna(d, "ENDERECO_CLIENTE").left(77), comp17);
    Imp(16, 49, Coluna(d, "BAIRRO_CLIENTE").left(23), comp17);
    Imp(16, 62, Coluna(d, "CEP_CLIENTE"));
    Imp(16, 73, formulario::Formata(d.FieldByName(QStringLiteral("DATA_SAIDA"))->Value(), kData));
    Imp(18, 2, Coluna(d, "CIDADE_CLIENTE"));
    Imp(18, 38, Coluna(d, "FONE_CLIENTE"), comp17);
    Imp(18, 49, Coluna(d, "UF_CLIENTE"));
    Imp(18, 53, estrangeiro ? QStringLiteral("ISENTO") : Coluna(d, "INSCRICAO_ESTADUAL_CLIENTE"));
    if (!primeira) return;
    Imp(18, 74, hora_);
    if (f_.Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1)
        Imp(19, 14, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(d, "SELO_FISCAL"));
    Faturas();
}

// Three instalments a line from line 21 to line 24; later ones have no place.
void Impressao::Faturas() {
    // The query belongs to the form and may still hold another note's instalments, so it is closed
    // and opened again with this note's key.
    data::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(Numero(n(), "SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    static const int kColunaData[3] = {8, 34, 60};
    for (int k = 0; !q.Eof() && k < 12; q.Next(), ++k) {
        const int linha = 21 + k / 3, par = k % 3;
        Imp(linha, kColunaData[par], formulario::Formata(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), kData));
        const QString mascara = k >= 3 && par == 0 ? QStringLiteral("###,##0.00") : kValor;
        Imp(linha, kColunaData[par] + 11, AlinhaDireita(rtl::FormatFloat(mascara, Numero(q, "VALOR")), 10));
    }
}

// Prepares rows without printing them, because the plan needs the whole list before the first
// sheet starts. An item becomes one row: its value for the carried amount and a function that
// prints its cells on whatever line the plan gives it. suframa_ must already be set.
std::vector<formulario::LinhaContinua> Impressao::Corpo() {
    using formulario::TFormularioNota;
    std::vector<formulario::LinhaContinua> corpo;
    data::Query& i = f_.Q_Item_Nota;
    const bool menorOrdem = Numero(n(), "ORDEM_CARREGAMENTO") == Numero(n(), "MENOR_ORDEM_CARREGAMENTO");
    for (i.First(); !i.Eof(); i.Next()) {
        const double total = Numero(i, "TOTAL_ITEM");
        // Items of type 2 count against the carried amount although their printed total keeps its
        // sign: a total of 30 prints as 30 and enters the plan as -30.
        const double valor = Numero(i, "TIPO") == 2 ? -total : total;
        std::vector<std::tuple<int, QString, textprint::TFonte>> c;
        // Three kinds of row, tested in this order: an item with a product code, one with just a
        // body observation, and the rest, which print a description and a total above zero.
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            // For goods sold by the kilo the quantity moves into the description, which is cut to
            // 20 characters to make room, and the quantity column shows the net weight instead.
            const bool kg = Coluna(i, "CODIGO_UNIDADE_MEDIDA").trimmed() == QLatin1String("KG");
            const QString descricao = kg ? Coluna(i, "DESCRICAO").left(20) + QStringLiteral(" - ") +
                                               rtl::FormatFloat(QStringLiteral("00#.###"), Numero(i, "QUANTIDADE"))
                                         : Coluna(i, "DESCRICAO").left(27);
            c = {{2, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####"), Numero(i, "CODIGO_PRODUTO")), 5), comp12},
                 {8, descricao, comp12},
                 {31, Coluna(i, "CODIGO_NATUREZA_OPERACAO").left(25), comp12},
                 {36, Coluna(i, "CODIGO_CLASSIFICACAO").left(4), comp12},
                 {40, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"), comp12},
                 {44, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3), comp12},
                 {45, Direita(QStringLiteral("##,###.000"), Numero(i, kg ? "PESO_LIQUIDO" : "QUANTIDADE"), 12), comp12},
                 {55, Direita(kValor, Numero(i, "VALOR_UNITARIO"), 9), comp12},
                 {65, Direita(kValor, total, 10), comp12}};
            // The ICMS rate column is left out for a note that saida::IsentoSuframa reports as
            // exempt.
            if (!suframa_) c.push_back({76, Direita(QStringLiteral("#0"), Numero(i, "ALIQUOTA_ICMS"), 2), comp12});
        } else if (!Coluna(i, "OBSERVACAO_CORPO").isEmpty()) {
            c = {{2, TextoEmUmaLinha(Coluna(i, "OBSERVACAO_CORPO")), comp17}};
            if (Numero(i, "DESCONTO_SUFRAMA") != 0) c.push_back({65, Direita(kValor, Numero(i, "DESCONTO_SUFRAMA"), 10), comp12});
        } else if (Numero(i, "TIPO") != 3 || menorOrdem) {
            // The loading list's seal prints on the note of the lowest loading order only, and counts on all.
            c = {{8, Coluna(i, "DESCRICAO").left(40), comp12}};
            if (total > 0) c.push_back({65, Direita(kValor, total, 10), comp12});
        }
        // The row is added even when c stayed empty: it takes a line and its value still counts.
        // The lambda copies c because it runs later, from ImprimeContinuo, when this iteration's c
        // no longer exists.
        corpo.push_back({1, 1, valor, [c](TFormularioNota& p, int linha) {
                             for (const auto& [coluna, s, e] : c)
                                 if (!s.isEmpty()) p.Imp(linha, coluna, s, e);
                         }});
    }
    return corpo;
}

// The stub at the foot of the form. It goes on every sheet, through Continuacao on those that are
// continued and at the end of Nota on the last, and shows the note's full total each time.
void Impressao::Canhoto() {
    Imp(69, 24, Coluna(n(), "NOME_CLIENTE").left(60), comp17);
    Imp(69, 57, Direita(QStringLiteral("#0.00"), Numero(n(), "VALOR_TOTAL"), 10));
    Imp(69, 71, numero_, textprint::expandido);
}

// Closes a sheet that has another one after it. The carry line goes right below ultima, the last
// body line, and the boxes that Fechamento fills on the last sheet get asterisks here, so that no
// one can take a blank total for a real one.
void Impressao::Continuacao(int folha, int folhas, double transportado, int ultima) {
    Imp(ultima + 1, 8, QStringLiteral("A TRANSPORTAR") + QString(43, QLatin1Char('.')), comp12);
    Imp(ultima + 1, 66, Direita(QStringLiteral("##,###,##0.00"), transportado, 9), comp12);
    Imp(37, 8, kAutorizada, comp12);
    const auto a = [this](int l, int c, int q) { Imp(l, c, RepeteCaractere(QLatin1Char('*'), q)); };
    for (int l : {47, 49})
        for (int c : {2, 20, 36, 50, 67}) a(l, c, 10);
    a(52, 2, 20);
    a(52, 53, 10);
    a(52, 67, 10);
    a(52, 63, 2);
    a(54, 2, 20);
    a(54, 44, 20);
    a(54, 63, 2);
    a(54, 67, 10);
    a(56, 2, 2);
    for (int c : {15, 33, 44, 57, 71}) a(56, c, 10);
    // Sheet 1 of 3 prints "Folha 01 / 03 - Continua...". The total is known this early because the
    // plan is made before any printing.
    Imp(65, 13, QStringLiteral("Folha ") + Dois(folha) + QStringLiteral(" / ") + Dois(folhas) + QStringLiteral(" - Continua..."));
    Canhoto();
}

void Impressao::LinhaIcms() {
    const double chave = Numero(n(), "SEQUENCIAL_NOTA_SAIDA");
    data::Query q(&Data_Base());
    if (Numero(n(), "VENDA_ORGAO_PUBLICO") != 0) {
        // The tax is worked out and rounded item by item, then summed. A base of 1000.00 with a
        // reduction of 30 and a rate of 18 gives 1000 - 300 = 700, and 700 * 18 / 100 = 126.00.
        // Rounding after the sum instead could differ by some cents.
        for (const char* l :
             {"SELECT SUM(ROUND((I.BASE_CALCULO - ROUND(I.BASE_CALCULO * IG.REDUCAO / 100, 2)) * IG.ALIQUOTA / 100, 2)) VALOR ",
              "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P, VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.PEDIDO PE, ",
              "       VELDA_FIN.CLIENTE C, VELDA_MAT.ESTADO E, VELDA_VEN.ITEM_GRUPO_ICMS IG ",
              " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ", "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ",
              "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA ", "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO ",
              "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE ", "   AND E.UF = C.UF ",
              "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS ",
              "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO ", "   AND IG.DESTINO = E.CODIGO_REGIAO_UF ",
              "   AND IG.ALIQUOTA > 0 "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        q.Open();
        const double soma = q.Eof() ? 0 : Numero(q, "VALOR");
        // A SUM without GROUP BY returns a row even when no item matched, so it is this test, not
        // Eof, that keeps the sentence off notes with nothing to show.
        if (soma > 0)
            Imp(59, 2, QStringLiteral("Valor do ICMS descontado R$ ") + rtl::FormatFloat(QStringLiteral("#,###,##0.00"), soma), comp12);
        return;
    }
    // Gives one row a rate, lowest first, with the bases of that rate added up. Oracle treats
    // empty text as null, so the TRIM test drops blank observations. The EXISTS is tied to the
    // note and not to the rate: one item with a reduction is enough for it to hold.
    for (const char* l : {"SELECT 'Base C.Reduz.' || TO_CHAR(L.ALIQUOTA) || '%.R$' observacao, SUM(L.BASE_CALCULO) base_calculo ",
                          "  FROM (SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO FROM VELDA_FIS.TRIBUTACAO_SAIDA T ",
                          "         WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ",
                          "           AND TRIM(T.OBSERVACOES) IS NOT NULL AND T.ALIQUOTA > 0 ",
                          "           AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P, ",
                          "                              VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.PEDIDO PE, VELDA_FIN.CLIENTE C, ",
                          "                              VELDA_MAT.ESTADO E, VELDA_VEN.ITEM_GRUPO_ICMS IG ",
                          "                        WHERE I.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA ",
                          "                          AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ",
                          "                          AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA ",
                          "                          AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO ",
                          "                          AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF ",
                          "                          AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS ",
                          "                          AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO ",
                          "                          AND IG.DESTINO = E.CODIGO_REGIAO_UF AND IG.REDUCAO > 0)) L ",
                          " GROUP BY L.ALIQUOTA ORDER BY L.ALIQUOTA "})
        q.SQL().Add(QString::fromLatin1(l));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    q.Open();
    // The lowest rate goes to columns 2 and 15, the next one to 27 and 40.
    for (bool primeiro = true; !q.Eof(); q.Next(), primeiro = false) {
        Imp(59, primeiro ? 2 : 27, Coluna(q, "OBSERVACAO"), comp17);
        Imp(59, primeiro ? 15 : 40, Direita(kValor, Numero(q, "BASE_CALCULO"), 10), comp17);
    }
}

// Prints the totals, carrier, volumes and representative on the last sheet. It moves the item
// query to its last row, so it must run after Corpo has read the items.
void Impressao::Fechamento() {
    const data::Query& d = n();
    const auto valor = [&](int l, int c, const char* campo) { Imp(l, c, Direita(kValor, Numero(d, campo), 10)); };
    valor(47, 3, "BASE_ICMS");
    valor(47, 20, "IMPOSTO_ICMS");
    valor(47, 70, "TOTAL_PRODUTOS");
    data::Query& fr = f_.Q_Frete;
    fr.Close();
    fr.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(Numero(d, "SEQUENCIAL_NOTA_SAIDA"));
    data::Query& i = f_.Q_Item_Nota;
    i.Last();
    // The freight type is taken from the note's last item. Eof and Bof both true means there are
    // no items, and the query then gets an empty type.
    fr.ParamByName(QStringLiteral("TIPO_FRETE"))->SetAsString(i.Eof() && i.Bof() ? QString() : Coluna(i, "TIPO_FRETE"));
    fr.Open();
    // Zero replaces the freight amount only when both hold: the parameter is 0, and the freight
    // row is missing or has a type other than "1". With the parameter at any other value the
    // amount is printed as stored.
    const bool semFrete = f_.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (fr.Eof() || Coluna(fr, "TIPO_FRETE").trimmed() != QLatin1String("1"));
    if (semFrete)
        Imp(49, 3, formulario::PreencheEsquerda(QStringLiteral("0,00"), 10));
    else
        valor(49, 3, "FRETE");
    valor(49, 36, "DESPESAS_ACESSORIAS");
    valor(49, 50, "VALOR_TOTAL_IPI");
    valor(49, 70, "VALOR_TOTAL");
    Imp(52, 2, Coluna(d, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(52, 50, Coluna(d, "TIPO_FRETE"));
    Imp(52, 53, Coluna(d, "PLACA_VEICULO"), comp12);
    QString doc = Coluna(d, "CGC_TRANSPORTADORA");
    const QString tipo = Coluna(d, "TIPO_PESSOA_TRANSP").trimmed();
    // A document of just "." is printed as it stands. Otherwise "J" gets the CNPJ format, "F" the
    // CPF format, and other types stay unformatted.
    if (doc != QLatin1String(".")) {
        if (tipo == QLatin1String("J"))
            doc = FormataCNPJ(doc);
        else if (tipo == QLatin1String("F"))
            doc = FormataCPF(doc);
    }
    Imp(52, 65, doc);
    Imp(54, 2, Coluna(d, "ENDERECO_TRANSPORTADORA"));
    Imp(54, 44, Coluna(d, "CIDADE_TRANSPORTADORA"));
    Imp(54, 63, Coluna(d, "UF_TRANSPORTADORA"));
    const QString ie = Coluna(d, "INSCRICAO_ESTADUAL_TRANSP");
    if (ie != QLatin1String("0")) Imp(54, 66, ie);
    Imp(56, 6, Coluna(d, "QUANTIDADE_VOLUMES"));
    Imp(56, 19, Coluna(d, "ESPECIE_VOLUMES"));
    Imp(56, 33, Coluna(d, "MARCA"));
    // The gross weight is printed for foreign customers only; the net weight below is printed for
    // all.
    if (Coluna(d, "TIPO_PESSOA").trimmed() == QLatin1String("E"))
        Imp(56, 56, Direita(QStringLiteral("###.00"), Numero(d, "PESO_BRUTO"), 10));
    Imp(56, 70, Direita(QStringLiteral("###.00"), Numero(d, "PESO_LIQUIDO"), 10));
    Imp(57, 13, QStringLiteral("Vendedor: ") + Coluna(d, "NOME_FANTASIA_REPRESENTANTE").left(30) + Coluna(d, "FONE_REPRESENTANTE"), comp17);
    Imp(58, 7, Coluna(d, "NUMERO_PEDIDO"), comp17);
    Imp(58, 28, Coluna(d, "CODIGO_REPRESENTANTE"), comp17);
    Imp(58, 35, QStringLiteral("Seq.") + rtl::FormatFloat(QStringLiteral("000"), Numero(d, "ORDEM_CARREGAMENTO")));
    LinhaIcms();
}

// The order counts: note state, items, plan, first header, body, then the closing blocks, which
// belong to the last sheet and so wait until ImprimeContinuo has returned.
void Impressao::Nota() {
    const data::Query& d = n();
    const double chave = Numero(d, "SEQUENCIAL_NOTA_SAIDA");
    // The number is padded to six digits, 123 to "000123", and is the same text in the header and
    // in the stub.
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial);
    documento_ = Coluna(d, "TIPO_PESSOA").trimmed() == QLatin1String("E")
                     ? QStringLiteral("00.000.000/0000-00")
                     : formulario::MascaraDocumento(Coluna(d, "TIPO_PESSOA"), Coluna(d, "CGC_CLIENTE"));
    // Taken once from the server, not from the workstation's clock.
    hora_ = DataHoraServidor().toString(QStringLiteral("HH:mm:ss"));
    // Must come before Corpo, which uses the flag to decide on the ICMS rate column.
    suframa_ = saida::IsentoSuframa(d);
    saida::AbreItens(f_, f_.Q_Item_Nota_Fenwal, chave);
    const std::vector<formulario::LinhaContinua> corpo = Corpo();
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, kCorpo);

    Cabecalho(true);
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int folha, int total, double transportado, int ultima) { Continuacao(folha, total, transportado, ultima); };
    // Starts the sheets after the first, whose header was printed just above. An amount of zero or
    // less, possible when type 2 items outweigh the others, brings no forward line.
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho(false);
        if (transportado > 0) {
            Imp(25, 8, QStringLiteral("DE TRANSPORTE") + QString(43, QLatin1Char('.')), comp12);
            Imp(25, 65, Direita(kValor, transportado, 10), comp12);
        }
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);
    // Continued sheets got this text from Continuacao; this call adds it to the last sheet of a
    // note with several. A note on one sheet goes without it.
    if (plano.folhas > 1) Imp(37, 8, kAutorizada);
    Fechamento();
    // The observations from line 60 in pieces of 70, the classification grid below them.
    int L = 60;
    // Observations are printed only when the product total and the ICMS base differ. L moves down
    // with each printed piece and later fixes where the classification grid begins.
    if (Numero(d, "TOTAL_PRODUTOS") != Numero(d, "BASE_ICMS")) {
        data::Query& o = f_.Q_Observacao;
        o.Close();
        o.SQL().Clear();
        // The form's Q_Observacao runs the SQL text kept in Q_Observacao_MetodoC. It is closed
        // before the text changes, and the key is bound once the new text is in place.
        o.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
        o.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        o.Open();
        for (; !o.Eof(); o.Next()) {
            const QString texto = TextoEmUmaLinha(Coluna(o, "OBSERVACAO"));
            // A text of 150 characters takes three lines of 70, 70 and 10. Characters beyond 210
            // aren't printed, and an empty piece uses no line.
            for (int k = 0; k < 3; ++k) {
                const QString peca = texto.mid(k * 70, 70);
                if (peca.isEmpty()) continue;
                Imp(L, 2, peca, comp17);
                ++L;
            }
        }
    }
    // On the last sheet both numbers are the total, such as "Folha 03 / 03". L goes down one more
    // line before the grid.
    if (plano.folhas > 1) {
        Imp(65, 13, QStringLiteral("Folha ") + Dois(plano.folhas) + QStringLiteral(" / ") + Dois(plano.folhas));
        ++L;
    }
    data::Query g(&Data_Base());
    for (const char* l : {"SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal ",
                          "  FROM VELDA_FIS.CLASSIFICACAO_FISCAL CF, VELDA_VEN.PRODUTO P, VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          " WHERE CF.Id_Classificacao_Fiscal = P.Id_Classificacao_Fiscal ",
                          "   AND P.Sequencial_Produto = NS.Sequencial_Produto AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA "})
        g.SQL().Add(QString::fromLatin1(l));
    g.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    g.Open();
    static const int kColunas[4] = {2, 18, 34, 50};
    // Up to eight classifications, four a line: k = 5 goes to line L + 1, column 18.
    for (int k = 0; !g.Eof() && k < 8; g.Next(), ++k)
        Imp(L + k / 4, kColunas[k % 4], Coluna(g, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(g, "Classificacao_Fiscal"), comp17);
    Canhoto();
}

}  // namespace

// The form is reached through a pointer to its pointer, and both must be valid, as neither is
// tested. The callbacks hold impressa by shared pointer, so what the first stores is there for the
// second.
void ImprimeNotaSaidaFenwal(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    auto impressa = std::make_shared<NotaImpressa>();
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 72;
    layout.pagina.colunas = 83;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S10cpp;
    layout.pagina.gerenciador = true;
    layout.pagina.preview = true;
    layout.previewProprio = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.numeracao = formulario::TNumeracao::Guardada;
    // The layout itself is told to write nothing; aposFechar below does the writing, since it
    // alone learns whether the preview printed.
    layout.gravacao = formulario::TGravacao::Nenhuma;
    // Before the note's job: its port and its series (a company that numbers its notes needs one).
    layout.antesDoTrabalho = [&f, impressa] {
        saida::DefinePortaTipoFaturamento(f, f.RDprint);
        const data::Query& n = f.Q_Imprime_Nota;
        const int empresa = n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
        const QVariantList parametros = Parametros(empresa);
        const bool controla = parametros[0].toInt() != 0;
        // Stops with a message before anything of this note is stored in impressa. A company that
        // doesn't number its notes passes without a series and gets "1" further down.
        if (controla && parametros[1].isNull()) {
            ui::MessageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                          "Faturamento, para a empresa ") +
                               QString::number(empresa) + QStringLiteral("."),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        impressa->nota = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        impressa->pedido = n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        impressa->serie = controla ? parametros[1].toString() : QStringLiteral("1");
        // SITUACAO "I" is the mark that aposFechar sets, so a reprint changes neither the series
        // nor the order's print date.
        impressa->gravar = n.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("I");
    };
    // Written only when the preview printed it, and only a note not printed before.
    layout.aposFechar = [impressa](bool impresso) {
        if (!impresso || !impressa->gravar) return;
        data::Query q(&Data_Base());
        // Both updates and the COMMIT travel as one block. If either update fails the COMMIT isn't
        // reached, so the note isn't committed as printed without its order.
        for (const char* l : {" BEGIN ", " UPDATE VELDA_MAT.NOTA_SAIDA ", "    SET SITUACAO = 'I', ", "        SERIE = :serie ",
                              "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ", " UPDATE VELDA_VEN.PEDIDO ",
                              "    SET DATA_IMPRESSAO_NOTA = SYSDATE ", "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ",
                              " COMMIT; ", " END; "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("serie"))->SetAsString(impressa->serie);
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(impressa->nota);
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(impressa->pedido);
        q.ExecSQL();
    };
    // A new Impressao is built on each call, so no number, time or exemption flag passes from one
    // note to the next.
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { Impressao(f, p).Nota(); });
}
