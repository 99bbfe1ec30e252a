/*
 * Prints outgoing notes on the Marvesk continuous form: every field is placed by line and column
 * taken from a Formulario table, so the drawing code holds the logic and kMarvesk holds most of
 * the positions. The entry point at the end looks up the company of the selected note and either
 * hands the run to the company 6 form or calls Imprime, which sets up the page and builds one
 * Impressao per note. Impressao::Nota first collects rows and text blocks, has them planned over
 * sheets, prints header, body, totals and foot in that order, and finally marks the note as
 * printed. The steps share the form's open queries and their cursors, so the item query is rewound
 * by each step that walks it.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarvesk.h"

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarveskEmpresa6.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace marvesk {

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// The largest amount that fills this mask, 9999999.99, gives twelve characters with its
// separators, the same width the summary and guideline columns are aligned to.
const QString kResumo = QStringLiteral("#,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// Compared with the whole DESCRICAO in Corpo, so the dots, the spaces and the final full stop all
// count; a description with a seal number filled in does not match and is printed.
const QString kLacreVazio = QStringLiteral("NUMERO DO LACRE..........:  .");
const QString kAutorizada = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
// Pads sheet numbers to two digits: 3 becomes 03, and 12 stays 12.
QString Dois(int n) {
    return rtl::FormatFloat(QStringLiteral("00"), n);
}

// Builds a query on the shared database from literal lines, one SQL line each, and hands it back
// unopened: the caller owns it, binds the parameters and opens it.
std::unique_ptr<data::Query> Consulta(std::initializer_list<const char*> linhas, const char* tag = nullptr) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    bool primeira = true;
    for (const char* l : linhas) {
        QString s = QString::fromLatin1(l);
        if (primeira && tag && *tag) s.replace(QStringLiteral("SELECT "), QStringLiteral("SELECT ") + QLatin1String(tag) + QLatin1Char(' '));
        q->SQL().Add(s);
        primeira = false;
    }
    return q;
}

// Gives an invalid QVariant when the company has no row in PARAMETROS, which isNull() reports just
// like an empty SERIE, so callers need one test for both. It is read twice for a printed note: as
// a gate before the job and again in Grava for the value to store.
QVariant Serie(int empresa, const char* tag) {
    auto q = Consulta({"SELECT controla_numeracao_nota, serie ", "  FROM VELDA_VEN.PARAMETROS ",
                       " WHERE codigo_empresa = :codigo_empresa "},
                      tag);
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
    q->Open();
    if (q->Eof()) return QVariant();
    return q->FieldByName(QStringLiteral("SERIE"))->Value();
}

// Before the note's job opens: the port of its billing type and its company's series. Either missing
// stops the run with nothing of the note placed.
void AntesDaNota(TF_Nota_Faturada& f, const Formulario& t) {
    // Q_Imprime_Nota has to stand on the note about to be printed, since both the port and the
    // company are taken from its current row.
    const data::Query& n = f.Q_Imprime_Nota;
    if (t.portaPorTipo) saida::DefinePortaTipoFaturamento(f, f.RDprint);
    const int empresa = n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    if (Serie(empresa, t.tag).isNull()) {
        ui::MessageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                      "Faturamento, para a empresa ") +
                           QString::number(empresa) + QStringLiteral("."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        // The abort leaves by exception, so the user sees only the warning above and the note's
        // job is not started.
        rtl::Abort();
    }
}

// The printing of a single note. It keeps references to the window, the form and the layout, so
// all three must outlive it, and it has to be built anew for each note because ncm_ and grade_ are
// only ever appended to.
class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, formulario::TFormularioNota& p, const Formulario& t) : f_(f), p_(p), t_(t) {}
    void Nota();

  private:
    const data::Query& n() const { return f_.Q_Imprime_Nota; }
    void Imp(Ponto p, const QString& s, textprint::TFonte estilo = {}) {
        if (p.linha > 0 && !s.isEmpty()) p_.Imp(p.linha, p.coluna, s, estilo);
    }
    // The same rule for separate numbers, with column 0 also switching the field off;
    // colAliquotaIpi and colValorIpi use 0 that way in the body rows.
    void Imp(int linha, int coluna, const QString& s, textprint::TFonte estilo = {}) {
        if (linha > 0 && coluna > 0 && !s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    QString Valor(const char* campo) const { return rtl::FormatFloat(kValor, Numero(n(), campo)); }
    QStringList TresLinhas(const QString& texto) const;
    void Cabecalho(bool primeira);
    std::vector<formulario::LinhaContinua> Corpo();
    void Ncm();
    void Continuacao(int folha, int folhas, double transportado, int ultima);
    void Canhoto(bool final);
    void Totais();
    int Nacional(int folhas);
    int Exportacao();
    void Vencimentos();
    void Grava();

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    const Formulario& t_;
    // The six-digit note number, set at the start of Nota because the header and the stub of every
    // sheet print it.
    QString numero_;
    // Both filled by Ncm from the same rows: ncm_ holds the bare codes for the line after the
    // items, grade_ the "classification-NCM" pairs for the small grid at the foot.
    QStringList ncm_, grade_;
};

// Cuts the text, once joined into one line, at fixed lengths and not at words. With pieces of 143,
// a text of 200 characters gives 143, 57 and an empty third piece; past 429 characters the rest is
// dropped. The list has three entries whatever the length, so callers may index it without a
// check.
QStringList Impressao::TresLinhas(const QString& texto) const {
    const QString unica = TextoEmUmaLinha(texto);
    QStringList pecas;
    int inicio = 0;
    for (int i = 0; i < 3; ++i) {
        pecas << unica.mid(inicio, t_.tamPeca[i]);
        inicio += t_.tamPeca[i];
    }
    return pecas;
}

// Runs once per sheet, since each sheet of a long note repeats the header. The flag is true on the
// first sheet only and affects nothing but the fiscal seal text.
void Impressao::Cabecalho(bool primeira) {
    const data::Query& d = n();
    Imp(t_.xx, QStringLiteral("XX"));
    Imp(t_.numero, numero_, textprint::expandido);
    Imp(t_.natureza, Coluna(d, "DESCRICAO_NATUREZA_OPERACAO").left(40), textprint::comp17);
    const QString operacao = Coluna(d, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // Puts a point after the first digit: 5101 is printed as 5.101.
    if (!operacao.isEmpty()) Imp(t_.operacao, operacao.left(1) + QLatin1Char('.') + operacao.mid(1, 15));
    Imp(t_.nome, Coluna(d, "NOME_CLIENTE"));
    const QString tipo = Coluna(d, "TIPO_PESSOA").trimmed();
    // The slices below expect bare digits. For type J, 12345678000195 becomes 12.345.678/0001-95;
    // for the remaining types, 12345678901 becomes 123.456.789-01. Type E ignores the column and
    // prints a zero-filled number, matched by ISENTO in the state registration further down.
    const QString cgc = Coluna(d, "CGC_CLIENTE");
    QString documento;
    if (tipo == QLatin1String("E"))
        documento = QStringLiteral("00.000.000/0000-00");
    else if (tipo == QLatin1String("J"))
        documento = cgc.mid(0, 2) + QLatin1Char('.') + cgc.mid(2, 3) + QLatin1Char('.') + cgc.mid(5, 3) + QLatin1Char('/') +
                    cgc.mid(8, 4) + QLatin1Char('-') + cgc.mid(12, 2);
    else
        documento = cgc.mid(0, 3) + QLatin1Char('.') + cgc.mid(3, 3) + QLatin1Char('.') + cgc.mid(6, 3) + QLatin1Char('-') +
                    cgc.mid(9, 2);
    Imp(t_.documento, documento);
    Imp(t_.emissao, formulario::Formata(d.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value(), kData));
    Imp(t_.endereco, Coluna(d, "ENDERECO_CLIENTE"));
    Imp(t_.bairro, Coluna(d, "BAIRRO_CLIENTE"));
    Imp(t_.cep, Coluna(d, "CEP_CLIENTE"));
    Imp(t_.saida, formulario::Formata(d.FieldByName(QStringLiteral("DATA_SAIDA"))->Value(), kData));
    Imp(t_.cidade, Coluna(d, "CIDADE_CLIENTE"));
    Imp(t_.fone, Coluna(d, "FONE_CLIENTE"));
    Imp(t_.uf, Coluna(d, "UF_CLIENTE"));
    Imp(t_.inscricao, tipo == QLatin1String("E") ? QStringLiteral("ISENTO") : Coluna(d, "INSCRICAO_ESTADUAL_CLIENTE"));
    // The seal belongs to the note and not to a sheet, so continuation sheets leave it out; the
    // installation's parameter must also be 1.
    if (primeira && t_.selo.linha > 0 && f_.Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1)
        Imp(t_.selo, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(d, "SELO_FISCAL"));
}

// The note's rows as body rows: a product or a description row takes one line, a body text one line per
// piece up to its carriage returns; every row counts once. Discounts lower the carried amount.
std::vector<formulario::LinhaContinua> Impressao::Corpo() {
    using formulario::TFormularioNota;
    std::vector<formulario::LinhaContinua> corpo;
    data::Query& i = f_.Q_Item_Nota;
    const Formulario& t = t_;
    for (i.First(); !i.Eof(); i.Next()) {
        const QString descricao = Coluna(i, "DESCRICAO");
        // Skipped before anything is added, so the row takes no line, is not counted and brings no
        // amount to the carried total.
        if (t.semLacreVazio && descricao == kLacreVazio) continue;
        const double total = Numero(i, "TOTAL_ITEM");
        // Type 2 rows are discounts. With a product of 500.00 and a discount of 50.00 the sheet
        // carries 450.00, while the total column still prints the discount as 50.00 without a
        // sign.
        const double valor = Numero(i, "TIPO") == 2 ? -total : total;
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            // The texts are formatted now and captured by value, because the drawing function runs
            // only once the sheets are planned, when the query's cursor has long moved on. Each
            // text carries its own column, so their order in the list does not matter.
            std::vector<std::pair<int, QString>> c = {
                {t.colCodigo, f_.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7)},
                {t.colDescricao, descricao.left(40)},
                {t.colPeso, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 7)},
                {t.colClassificacao, Coluna(i, "CODIGO_CLASSIFICACAO").left(4)},
                {t.colSituacao, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")},
                {t.colUnidade, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3)},
                {t.colUnitario, f_.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10)},
                {t.colTotal, f_.RetRec(rtl::FormatFloat(kValor, total), 10)},
                {t.colAliquota, rtl::FormatFloat(QLatin1String(t.mascaraAliquota), Numero(i, "ALIQUOTA_ICMS"))},
            };
            // A zero quantity leaves the column blank instead of printing a formatted zero.
            if (Numero(i, "QUANTIDADE") != 0)
                c.push_back({t.colQuantidade, f_.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), Numero(i, "QUANTIDADE")), 7)});
            if (t.colAliquotaIpi > 0) {
                // FindField is used here because the item query may lack the IPI columns; a
                // missing one prints as 0. The whole branch depends on the layout giving the rate
                // a column.
                const data::Field* a = i.FindField(QStringLiteral("ALIQUOTA_IPI"));
                const data::Field* v = i.FindField(QStringLiteral("VALOR_IPI"));
                c.push_back({t.colAliquotaIpi, rtl::FormatFloat(QStringLiteral("#0"), a ? a->AsFloat() : 0)});
                c.push_back({t.colValorIpi, rtl::FormatFloat(kValor, v ? v->AsFloat() : 0)});
            }
            corpo.push_back({1, 1, valor, [c](TFormularioNota& p, int linha) {
                                 for (const auto& [coluna, s] : c)
                                     if (coluna > 0 && !s.isEmpty()) p.Imp(linha, coluna, s);
                             }});
        } else if (Coluna(i, "OBSERVACAO_CORPO").isEmpty()) {
            // A row with neither product nor body text shows its description and, only when above
            // zero, its total. Columns 12 and 120 are fixed here and equal kMarvesk's description
            // and total columns, so a layout that moves those does not move this row.
            const QString valorTexto = total > 0 ? f_.RetRec(rtl::FormatFloat(kValor, total), 10) : QString();
            const QString texto = descricao.left(40);
            corpo.push_back({1, 1, valor, [texto, valorTexto](TFormularioNota& p, int linha) {
                                 if (!texto.isEmpty()) p.Imp(linha, 12, texto);
                                 if (!valorTexto.isEmpty()) p.Imp(linha, 120, valorTexto);
                             }});
        } else {
            const QString texto = Coluna(i, "OBSERVACAO_CORPO");
            // The plan reserves this many lines for the row: "A\rB\rC" holds two returns and takes
            // three lines. Were the count too low, the next row would be printed over the end of
            // the text.
            const int linhas = int(LimpaCaracteresEspeciais(texto).count(QLatin1Char('\r'))) + 1;
            const int coluna = t.colTexto;
            corpo.push_back({1, linhas, valor, [texto, coluna](TFormularioNota& p, int linha) {
                                 // The text routine takes a column but no line, so the form's
                                 // current line is set to the planned one first.
                                 p.linha = linha;
                                 p.ImprimeTextoComQuebras(texto, coluna, false);
                             }});
        }
    }
    return corpo;
}

// Collects the distinct fiscal classifications of the products on the note. It has to run before
// the NCM line is composed in Nota, which joins ncm_ into a string at once. The joins are inner
// ones, so a product without a classification adds nothing.
void Impressao::Ncm() {
    auto q = Consulta({"SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                       "       CF.CODIGO_NCM Classificacao_Fiscal ", "  FROM VELDA_FIS.CLASSIFICACAO_FISCAL CF, ",
                       "       VELDA_VEN.PRODUTO P, ", "       VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                       " WHERE CF.Id_Classificacao_Fiscal = P.Id_Classificacao_Fiscal ",
                       "   AND P.Sequencial_Produto = NS.Sequencial_Produto ",
                       "   AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA "},
                      t_.tag);
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(Numero(n(), "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    for (; !q->Eof(); q->Next()) {
        ncm_ << Coluna(*q, "Classificacao_Fiscal");
        grade_ << Coluna(*q, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(*q, "Classificacao_Fiscal");
    }
}

// Closes a sheet that is not the last: the amount so far goes on the line below the last one used
// by the body, the totals boxes are filled with asterisks, and the sheet is marked as in "Folha 01
// / 03 - Continua...".
void Impressao::Continuacao(int folha, int folhas, double transportado, int ultima) {
    Imp(ultima + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
    Imp(t_.autorizadaContinua, kAutorizada);
    // Each entry gives line, column and number of asterisks. They stand on the lines of totals,
    // carrier and volumes, so moving one of those fields in the layout means moving its asterisks
    // as well.
    for (const Asteriscos& a : t_.asteriscos) Imp(a.linha, a.coluna, RepeteCaractere(QLatin1Char('*'), a.quantos));
    Imp(t_.folhaContinua, QStringLiteral("Folha ") + Dois(folha) + QStringLiteral(" / ") + Dois(folhas) +
                              QStringLiteral(" - Continua..."));
    Canhoto(false);
}

// Every sheet gets the stub, and even an unfinished one shows the value of the whole note there;
// only the label in front of it can differ on the last sheet.
void Impressao::Canhoto(bool final) {
    const data::Query& d = n();
    // The cut counts the label: of 60 characters "Cliente: " takes 9, which leaves 51 for the
    // name. The delivery place below works the same way, with 52 of its 70 left for the branch.
    Imp(t_.cliente, (QStringLiteral("Cliente: ") + Coluna(d, "NOME_CLIENTE")).left(t_.corteCliente));
    Imp(t_.valorTotal, QLatin1String(final ? t_.rotuloTotalFinal : "Valor Total: ") + Valor("VALOR_TOTAL"));
    Imp(t_.numeroCanhoto, numero_, textprint::expandido);
    if (!Nulo(d, "FILIAL_LOCAL_ENTREGA"))
        Imp(t_.localEntrega,
            LimpaCaracteresEspeciais((QStringLiteral("Local de Entrega: ") + Coluna(d, "FILIAL_LOCAL_ENTREGA")).left(70)));
}

// Printed on the last sheet only, after the body. It leaves the item query on its last row, so
// whoever reads the items next must go back to the first.
void Impressao::Totais() {
    const data::Query& d = n();
    if (!Nulo(d, "OBSERVACOES")) Imp(38, 40, Coluna(d, "OBSERVACOES"));
    const int l1 = t_.linhaTotais1, l2 = t_.linhaTotais2;
    Imp(l1, 12, Valor("BASE_ICMS"));
    Imp(l1, 44, Valor("IMPOSTO_ICMS"));
    // This box and the next, like the second one of the following line, print a constant zero and
    // are not read from the note.
    Imp(l1, 80, QStringLiteral("0,00"));
    Imp(l1, 110, QStringLiteral("0,00"));
    Imp(l1, 138, Valor("TOTAL_PRODUTOS"));
    // The freight of the last item row's type.
    data::Query& fr = f_.Q_Frete;
    fr.Close();
    fr.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(Numero(d, "SEQUENCIAL_NOTA_SAIDA"));
    data::Query& i = f_.Q_Item_Nota;
    // The freight query needs a freight type, taken from the last item row. With no items, Bof and
    // Eof are both true and an empty type is passed instead of reading a row that does not exist.
    i.Last();
    fr.ParamByName(QStringLiteral("TIPO_FRETE"))->SetAsString(i.Eof() && i.Bof() ? QString() : Coluna(i, "TIPO_FRETE"));
    fr.Open();
    // The freight is blanked to 0,00 only when the parameter is 0 and, besides, the query found no
    // row or a type other than 1. With the parameter at any other value, or with type 1, the
    // note's FRETE is printed.
    const bool semFrete = f_.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (fr.Eof() || fr.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString().trimmed() != QLatin1String("1"));
    Imp(l2, 12, semFrete ? QStringLiteral("0,00") : Valor("FRETE"));
    Imp(l2, 44, QStringLiteral("0,00"));
    Imp(l2, 80, Valor("DESPESAS_ACESSORIAS"));
    Imp(l2, 110, Valor("VALOR_TOTAL_IPI"));
    Imp(l2, 138, Valor("VALOR_TOTAL"));

    Imp(t_.linhaTransp1, t_.colTransportadora, Coluna(d, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(t_.linhaTransp1, t_.colTipoFrete, Coluna(d, "TIPO_FRETE"));
    Imp(t_.linhaTransp1, t_.colPlaca, Coluna(d, "PLACA_VEICULO"), textprint::comp12);
    Imp(t_.linhaTransp1, 128, Coluna(d, "CGC_TRANSPORTADORA"));
    Imp(t_.linhaTransp2, t_.colTransportadora, Coluna(d, "ENDERECO_TRANSPORTADORA"));
    Imp(t_.linhaTransp2, t_.colCidadeTransp, Coluna(d, "CIDADE_TRANSPORTADORA"));
    Imp(t_.linhaTransp2, t_.colUfTransp, Coluna(d, "UF_TRANSPORTADORA"));
    Imp(t_.linhaTransp2, 128, Coluna(d, "INSCRICAO_ESTADUAL_TRANSP"));
    if (Numero(d, "QUANTIDADE_VOLUMES") != 0) Imp(t_.linhaVolumes, 12, Coluna(d, "QUANTIDADE_VOLUMES"));
    Imp(t_.linhaVolumes, t_.colEspecie, Coluna(d, "ESPECIE_VOLUMES"));
    // The brand is left out for kinds NS and NA and for order categories 99 and 150; one match is
    // enough to suppress it.
    const QString especie = Coluna(d, "ESPECIE").trimmed();
    const QString categoria = Coluna(d, "CATEGORIA_PEDIDO_NOTA").trimmed();
    if (especie != QLatin1String("NS") && especie != QLatin1String("NA") && categoria != QLatin1String("99") &&
        categoria != QLatin1String("150"))
        Imp(t_.linhaVolumes, t_.colMarca, Coluna(d, "MARCA"));
    Imp(t_.linhaVolumes, t_.colBruto, rtl::FormatFloat(QStringLiteral("###.00"), Numero(d, "PESO_BRUTO")));
    Imp(t_.linhaVolumes, t_.colLiquido, rtl::FormatFloat(QStringLiteral("###.00"), Numero(d, "PESO_LIQUIDO")));
    Imp(t_.pedido, QStringLiteral("Pedido No. - ") + Coluna(d, "NUMERO_PEDIDO"));
}

// The ICMS summary, then the installation's lines or the guideline prices above the table price.
int Impressao::Nacional(int folhas) {
    const data::Query& d = n();
    int L = t_.linhaResumo;
    if (f_.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
        Imp(t_.linhaResumo, t_.colGrade,
            QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        data::Query& r = f_.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(Numero(d, "SEQUENCIAL_NOTA_SAIDA"));
        r.Open();
        for (; !r.Eof(); r.Next()) {
            ++L;
            Imp(L, 2, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
            Imp(L, 11, AlinhaDireita(rtl::FormatFloat(kResumo, Numero(r, "BASE_CALCULO")), 12));
            Imp(L, 24, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
            Imp(L, 49, AlinhaDireita(rtl::FormatFloat(kResumo, Numero(r, "IMPOSTO_DEBITADO")), 12));
            Imp(L, 66, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
        }
    }
    // For billing type 4 with kind NS, and only where the layout asks for it, three configured
    // lines follow the summary and the method returns early, without guideline prices or due
    // dates. kMarvesk has this off.
    if (t_.linhasFixasNS99 && saida::TipoFaturamento(d) == 4 && Coluna(d, "ESPECIE").trimmed() == QLatin1String("NS")) {
        int k = 0;
        for (const char* chave : {"Linha1", "Linha2", "Linha3"}) {
            ++k;
            const QByteArray variavel = QByteArray("CORVANA_MARVESKCP_LINHA") + QByteArray::number(k);
            Imp(L + k, 2, LeConfiguracaoInstalacao(variavel.constData(), QStringLiteral("MarveskCP"), QLatin1String(chave)));
        }
        return 56;
    }
    // The heading of the guideline prices must not fall on the last summary row. With base 52, one
    // row ends on 51 and the heading stays on 52; two rows end on 52 and push it to 53.
    const int H = L == t_.basePauta ? t_.basePauta + 1 : t_.basePauta;
    L = H;
    auto tabela = Consulta({"SELECT tabela_pauta FROM VELDA.CONFIG_VELDA "}, t_.tag);
    tabela->Open();
    const double pauta = tabela->Eof() ? 0 : Numero(*tabela, "TABELA_PAUTA");
    const int M = folhas <= 1 ? t_.ultimaPautaUmaFolha : t_.ultimaPautaUmaFolha - 1;
    data::Query& i = f_.Q_Item_Nota;
    for (i.First(); !i.Eof(); i.Next()) {
        // Description and text rows have no product and so no price to compare.
        if (Nulo(i, "SEQUENCIAL_PRODUTO")) continue;
        data::Query& red = f_.Q_VerificaReducao;
        // Both lookups are closed and bound again for each item, so their results always belong to
        // the item under the cursor.
        red.Close();
        red.ParamByName(QStringLiteral("sequencial_produto"))->SetAsFloat(Numero(i, "SEQUENCIAL_PRODUTO"));
        red.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(d, "SEQUENCIAL_PEDIDO"));
        red.Open();
        data::Query& v = f_.Q_VerificaPauta;
        v.Close();
        v.ParamByName(QStringLiteral("sequencial_produto"))->SetAsFloat(Numero(i, "SEQUENCIAL_PRODUTO"));
        v.ParamByName(QStringLiteral("sequencial_tabela_preco"))->SetAsFloat(pauta);
        v.Open();
        // An item is listed only if its guideline price is above the price charged; equal prices
        // are not. Once L reaches M the remaining items are passed over, so the lines below are
        // not overwritten.
        if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO") || L >= M) continue;
        ++L;
        // Worked through: weight 100, guideline price 12.00, item total 1,000.00 gives P =
        // 1,200.00 and dif = 200.00. A reduction of 40 leaves base = 120.00, and a rate of 18
        // gives 21.60 of ICMS.
        const double P = Numero(i, "PESO_LIQUIDO") * Numero(v, "PRECO");
        double r = 0, a = 0;
        // Reduction and rate count only as a pair. If either is null, or no row is found, both
        // stay 0: the full difference is printed as base, with an ICMS of 0.00.
        if (!red.Eof() && !Nulo(red, "REDUCAO") && !Nulo(red, "ALIQUOTA")) {
            r = Numero(red, "REDUCAO") / 100;
            a = Numero(red, "ALIQUOTA") / 100;
        }
        const double dif = P - Numero(i, "TOTAL_ITEM");
        const double base = dif - dif * r;
        // Written along with the first item listed, so a note with nothing above its price gets no
        // heading.
        if (L == H + 1) Imp(H, 2, QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
        Imp(L, 16, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
        Imp(L, 28, AlinhaDireita(rtl::FormatFloat(kResumo, base), 12));
        Imp(L, 35, AlinhaDireita(rtl::FormatFloat(kResumo, base * a), 12));
    }
    if (t_.vencimentos.linha > 0) Vencimentos();
    return 56;
}

// Every due date of the note's receivables once, the earliest first.
void Impressao::Vencimentos() {
    auto q = Consulta({"SELECT DISTINCT TITULO_RECEBER.Data_Vencimento ", "  FROM VELDA_FIN.TITULO_RECEBER, ",
                       "       VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER, ", "       VELDA_MAT.NOTA_SAIDA ",
                       " WHERE RELACIONAMENTO_TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER ",
                       "   AND RELACIONAMENTO_TITULO_RECEBER.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
                       "   AND NOTA_SAIDA.CODIGO_EMPRESA = :CODIGO_EMPRESA ",
                       "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ",
                       " ORDER BY TITULO_RECEBER.Data_Vencimento "},
                      t_.tag);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Numero(n(), "CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(Numero(n(), "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    QStringList datas;
    for (; !q->Eof(); q->Next()) datas << formulario::Formata(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), kData);
    // The label takes 17 characters and each date 10, with 3 between dates, so three dates need 53
    // and fit whole; a fourth is cut off partway at 60.
    Imp(t_.vencimentos, (QStringLiteral("Data Vencimento: ") + datas.join(QStringLiteral(" / "))).left(60));
}

// A customer without a state: the contract, the order note in pieces of 73 and the exchange rate.
int Impressao::Exportacao() {
    const data::Query& d = n();
    auto c = Consulta({"SELECT VELDA_PCP.NUMERO_CONTRATO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO ",
                       "  FROM VELDA_MAT.NOTA_SAIDA ", " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida "},
                      t_.tag);
    c->ParamByName(QStringLiteral("seq_nota_saida"))->SetAsFloat(Numero(d, "SEQUENCIAL_NOTA_SAIDA"));
    c->Open();
    if (!c->Eof()) Imp(t_.contrato, Coluna(*c, "NUMERO_CONTRATO"));

    auto cot = Consulta({"SELECT 'COTACAO ' || INDICE.DESCRICAO || ' R$' desc_cotacao, ",
                         "       CONTAINER.VALOR_TAXA_CAMBIO valor_cotacao ", "  FROM VELDA_VEN.CONTAINER_PRODUTO, ",
                         "       VELDA_VEN.CONTAINER, ", "       VELDA_VEN.INVOICE, ", "       VELDA_VEN.ORDEM_VENDA, ",
                         "       VELDA_FIN.INDICE ",
                         " WHERE CONTAINER_PRODUTO.SEQUENCIAL_CONTAINER = CONTAINER.SEQUENCIAL_CONTAINER ",
                         "   AND CONTAINER_PRODUTO.ID_INVOICE = INVOICE.ID_INVOICE ",
                         "   AND INVOICE.ID_ORDEM_VENDA = ORDEM_VENDA.ID_ORDEM_VENDA ",
                         "   AND ORDEM_VENDA.CODIGO_MOEDA = INDICE.CODIGO_INDICE ",
                         "   AND CONTAINER.SEQUENCIAL_PEDIDO = :sequencial_pedido "},
                        t_.tag);
    cot->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(d, "SEQUENCIAL_PEDIDO"));
    cot->Open();
    // Known before the order note is cut, because a layout without a fixed line for the rate has
    // to give up pieces of the note to make room. Only the first row of the query is used.
    const bool comCotacao = !cot->Eof();

    auto o = Consulta({"SELECT REPLACE(observacao_nota, CHR(13), '') observacao ", "  FROM VELDA_VEN.PEDIDO ",
                       " WHERE sequencial_pedido = :sequencial "},
                      t_.tag);
    o->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(Numero(d, "SEQUENCIAL_PEDIDO"));
    o->Open();
    // Starts one line above the note's place, so with no text the next free line is the first line
    // of that place.
    int ultima = t_.linhaObservacaoNota - 1;
    if (!o->Eof()) {
        const QString texto = Coluna(*o, "OBSERVACAO");
        const int pecas = t_.linhaCotacao == 0 && comCotacao ? std::min(6, t_.pecasObservacaoNota) : t_.pecasObservacaoNota;
        for (int k = 0; k < pecas && texto.size() > k * 73; ++k) {
            Imp(t_.linhaObservacaoNota + k, 2, texto.mid(k * 73, 73));
            ultima = t_.linhaObservacaoNota + k;
        }
    }
    if (comCotacao) {
        const int linha = t_.linhaCotacao > 0 ? t_.linhaCotacao : std::max(55, ultima + 1);
        Imp(linha, 2, Coluna(*cot, "DESC_COTACAO") +
                          rtl::FormatFloat(QStringLiteral("###,###,##0.000"), Numero(*cot, "VALOR_COTACAO")));
    }
    return 58;
}

// The note and its order marked printed with the company's series; a preview or an abandoned job is not
// a print and writes nothing.
void Impressao::Grava() {
    const textprint::TRDprint& rd = p_.Impressora();
    if (rd.OpcoesPreview.Preview || rd.Abandonado()) return;
    const data::Query& d = n();
    const QVariant serie = Serie(d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), t_.tag);
    // Both updates and the COMMIT travel as one block, so an error in either is raised before the
    // commit and the note is not marked without its order. The COMMIT also ends whatever else is
    // pending on this connection's transaction.
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral(" BEGIN "));
    q.SQL().Add(QStringLiteral(" UPDATE ") + QLatin1String(t_.tag) + QStringLiteral(" VELDA_MAT.NOTA_SAIDA "));
    for (const char* l : {"    SET SITUACAO = 'I', ", "        SERIE = :serie ",
                          "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "})
        q.SQL().Add(QString::fromLatin1(l));
    q.SQL().Add(QStringLiteral(" UPDATE ") + QLatin1String(t_.tag) + QStringLiteral(" VELDA_VEN.PEDIDO "));
    for (const char* l : {"    SET DATA_IMPRESSAO_NOTA = SYSDATE ", "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ",
                          " COMMIT; ", " END; "})
        q.SQL().Add(QString::fromLatin1(l));
    q.ParamByName(QStringLiteral("serie"))->SetAsString(serie.toString());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(d, "SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(d, "SEQUENCIAL_PEDIDO"));
    q.ExecSQL();
}

// Prints one note from start to end. Everything that determines the number of sheets is gathered
// before the first field is placed, since each sheet states the total number of sheets.
void Impressao::Nota() {
    const data::Query& d = n();
    const double chave = Numero(d, "SEQUENCIAL_NOTA_SAIDA");
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial);
    Ncm();
    // The items must be open before Corpo walks them; the totals and the guideline prices use the
    // same rows later.
    saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
    const std::vector<formulario::LinhaContinua> corpo = Corpo();

    // The blocks after the items: the NCM line, the observations and the order's body note, each from its
    // own line at the earliest.
    std::vector<formulario::LinhaContinua> bloco;
    // Runs parallel to bloco: entry k is the earliest line of block k, and 0 means it simply
    // follows what comes before. Blocks are added only through texto below, which keeps the two
    // lists the same length.
    std::vector<int> minimo;
    const auto texto = [&](const QString& s, int coluna, int desde) {
        bloco.push_back({0, 1, 0, [s, coluna](formulario::TFormularioNota& p, int linha) {
                             if (!s.isEmpty()) p.Imp(linha, coluna, s);
                         }});
        minimo.push_back(desde);
    };
    texto(QStringLiteral("NCM: ") + ncm_.join(QStringLiteral(" / ")), 2, 0);
    const auto tresLinhas = [&](const QString& s, int desde) {
        const QStringList pecas = TresLinhas(s);
        bool primeira = true;
        for (int k = 0; k < 3; ++k) {
            if (pecas[k].isEmpty()) continue;
            // Only the first piece that has text carries the starting line; the others pass 0 and
            // are kept below it when the lines are settled.
            texto(pecas[k], t_.colPeca[k], primeira ? desde : 0);
            primeira = false;
        }
    };
    data::Query& obs = f_.Q_Observacao;
    if (t_.observacaoPropria) {
        obs.Close();
        obs.SQL().Clear();
        // Decides whose customer supplies the state: the order's if either check found something,
        // else the note's. That state's region selects the ICMS observations, so the choice
        // changes which texts come out.
        const bool doPedido = f_.Q_VerificaZizevidi.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0 ||
                              f_.Q_VerificaDistribuicao.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
        obs.SQL().Add(QStringLiteral("SELECT ") + QLatin1String(t_.tag) +
                      QStringLiteral(" DISTINCT SUBSTR(REPLACE(ITEM_GRUPO_ICMS.OBSERVACAO, CHR(13), ''), 1, 150) OBSERVACAO "));
        for (const char* l : {"  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_MAT.NOTA_SAIDA, ",
                              "       VELDA_VEN.PEDIDO, VELDA_FIN.CLIENTE, VELDA_MAT.ESTADO, VELDA_VEN.ITEM_GRUPO_ICMS ",
                              " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ",
                              "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
                              "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
                              "   AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO "})
            obs.SQL().Add(QString::fromLatin1(l));
        obs.SQL().Add(doPedido ? QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE ")
                               : QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE "));
        // Observations tied to the decree, with the flag at 1, are kept only for customers who
        // also have it at 1; those with 0 or null apply to everyone.
        for (const char* l : {"   AND ESTADO.UF = CLIENTE.UF ",
                              "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
                              "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
                              "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
                              "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL ",
                              "   AND (NVL(ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 0) = 0 ",
                              "        OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1 ",
                              "            AND CLIENTE.REGIME_RICMS_DECRETO_49113 = 1)) "})
            obs.SQL().Add(QString::fromLatin1(l));
        obs.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        obs.Open();
    } else {
        saida::AbreObservacoes(f_, chave);
    }
    // On kMarvesk the observations appear only when the tax base differs from the product total:
    // 1,000.00 against a base of 600.00 prints them, equal amounts do not.
    const bool imprimeObservacoes =
        !t_.observacoesSoComBaseDiferente || Numero(d, "TOTAL_PRODUTOS") != Numero(d, "BASE_ICMS");
    bool primeiraObs = true;
    if (imprimeObservacoes)
        for (obs.First(); !obs.Eof(); obs.Next()) {
            const size_t antes = bloco.size();
            tresLinhas(Coluna(obs, "OBSERVACAO"), primeiraObs ? t_.linhaObservacoes : 0);
            // The starting line is used up only by an observation that added a block; an empty one
            // in front leaves it to the next.
            if (bloco.size() > antes) primeiraObs = false;
        }
    // The order's body note; a failure to read it leaves the lines out.
    try {
        auto o = Consulta({"SELECT SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA, CHR(13), ''), 1, :tamanho) OBSERVACAO ",
                           "  FROM VELDA_VEN.PEDIDO, VELDA_MAT.NOTA_SAIDA ",
                           " WHERE PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO ",
                           "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "},
                          t_.tag);
        // The cut is made in the database. With 85 here and pieces of 143, the note fits on a
        // single line.
        o->ParamByName(QStringLiteral("tamanho"))->SetAsInteger(t_.corteObservacaoPedido);
        o->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        o->Open();
        bool primeira = true;
        for (; !o->Eof(); o->Next()) {
            const size_t antes = bloco.size();
            tresLinhas(Coluna(*o, "OBSERVACAO"), primeira ? t_.linhaObservacaoPedido : 0);
            if (bloco.size() > antes) primeira = false;
        }
    } catch (const rtl::EAbort&) {
        // This handler has to stay ahead of the general one, so that an abort still ends the run
        // instead of being treated as a note that could not be read.
        throw;
    } catch (const std::exception&) {
    }

    const int porFolha = t_.porFolha;
    const formulario::RegraContinua regra{porFolha,         porFolha - 1,          t_.primeiraLinha, t_.primeiraLinha + 1,
                                          t_.primeiraLinha + porFolha - 1, t_.primeiraLinha, t_.ultimaLinhaBlocos, 1};
    formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, int(bloco.size()), regra);
    // Each block from its own line at the earliest; what passes the last line of the blocks is left out.
    for (size_t k = 0; k < plano.linhaBloco.size(); ++k) {
        int l = std::max(plano.linhaBloco[k], minimo[k]);
        // Raising one block may put it level with the next, so each is kept at least one line
        // below its predecessor. The comparison holds only within a sheet, as lines start over on
        // the next.
        if (k > 0 && plano.folhaBloco[k] == plano.folhaBloco[k - 1]) l = std::max(l, plano.linhaBloco[k - 1] + 1);
        plano.linhaBloco[k] = l;
        if (l > t_.ultimaLinhaBlocos) bloco[k].imprime = {};
    }

    // The first sheet's header is placed here by hand; those of the later sheets come from the
    // abre callback, without the seal.
    Cabecalho(true);
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int folha, int total, double transportado, int ultima) {
        Continuacao(folha, total, transportado, ultima);
    };
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho(false);
        // Nothing is brought forward when the sum is zero or when discounts have made it negative;
        // the line is then left empty.
        if (transportado > 0)
            Imp(t_.primeiraLinha, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, bloco, folhas);

    if (plano.folhas > 1) Imp(t_.autorizadaUltima, kAutorizada);
    Totais();
    // An empty state is what marks a customer abroad and selects the foot of the note.
    const bool exportacao = Coluna(d, "UF_CLIENTE").trimmed().isEmpty();
    const int L = exportacao ? Exportacao() : Nacional(plano.folhas);
    if (plano.folhas > 1) {
        const Ponto folha{t_.folhaFinal.linha > 0 ? t_.folhaFinal.linha : L, t_.folhaFinal.coluna};
        Imp(folha, QStringLiteral("Folha ") + Dois(plano.folhas) + QStringLiteral(" / ") + Dois(plano.folhas));
    }
    const int grade = t_.linhaGrade > 0 ? t_.linhaGrade : L + 1;
    // Four entries to a row and eight at most: entry 5 lands on the second row at column 18. The
    // first value is never used, since the leading column comes from the layout.
    static const int kColunas[4] = {0, 18, 34, 50};
    for (int k = 0; k < grade_.size() && k < 8; ++k)
        Imp(grade + k / 4, k % 4 == 0 ? t_.colGrade : kColunas[k % 4], grade_[k]);
    Canhoto(true);
    // Comes last, so an exception in an earlier step leaves the note and its order unmarked.
    Grava();
}

}  // namespace

// Turns the table into page settings and hands the run over with two callbacks, one checking a
// note before its job and one printing it. Both hold f and t by reference, so these must stay
// alive for the whole run.
void Imprime(TF_Nota_Faturada& f, const Formulario& t) {
    formulario::TLayoutNota layout;
    // 66 lines at six per inch make a sheet of 11 inches; the line numbers in the table count
    // within it.
    layout.pagina.linhas = 66;
    layout.pagina.colunas = t.colunas;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = t.gerenciador;
    // The print dialog takes precedence over the setup per note. kMarvesk has both off and so asks
    // nothing.
    layout.portao = t.dialogo ? formulario::TPortao::DialogoImpressao
                              : (t.setupPorNota ? formulario::TPortao::SetupPorNota : formulario::TPortao::Nenhum);
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.numeracao = formulario::TNumeracao::Guardada;
    // The layout's own write-back is turned off because Impressao::Grava does it at the end of
    // each note.
    layout.gravacao = formulario::TGravacao::Nenhuma;
    layout.antesDoTrabalho = [&f, &t] { AntesDaNota(f, t); };
    saida::ImprimeLayout(f, layout, [&f, &t](formulario::TFormularioNota& p) { Impressao(f, p, t).Nota(); });
}

const Formulario kMarvesk{
    .tag = "/*PRG#6197*/",
    // 96 columns of the form at 20 characters per inch: its fields run to column 160.
    .colunas = 166,
    .gerenciador = false,
    .portaPorTipo = true,
    .despachoEmpresa6 = true,
    .dialogo = false,
    .setupPorNota = false,
    .xx = {4, 106},
    .numero = {4, 144},
    .natureza = {9, 2},
    .operacao = {9, 49},
    .nome = {12, 2},
    .documento = {12, 104},
    .emissao = {12, 148},
    .endereco = {14, 4},
    .bairro = {14, 90},
    .cep = {14, 124},
    .saida = {14, 148},
    .cidade = {16, 4},
    .fone = {16, 66},
    .uf = {16, 95},
    .inscricao = {16, 106},
    .selo = {17, 10},
    .primeiraLinha = 20,
    .porFolha = 14,
    .semLacreVazio = false,
    .colCodigo = 2,
    .colDescricao = 12,
    .colPeso = 58,
    .colClassificacao = 70,
    .colSituacao = 75,
    .colUnidade = 81,
    .colQuantidade = 87,
    .colUnitario = 100,
    .colTotal = 120,
    .colAliquota = 136,
    .mascaraAliquota = "#0.0",
    .colAliquotaIpi = 0,
    .colValorIpi = 0,
    .colTexto = 2,
    .colPeca = {2, 2, 2},
    .tamPeca = {143, 143, 143},
    .autorizadaContinua = {36, 12},
    .autorizadaUltima = {36, 88},
    .asteriscos = {{39, 12, 6},  {39, 44, 6},  {39, 80, 6},   {39, 110, 6}, {39, 138, 6}, {41, 12, 6},  {41, 44, 6},
                   {41, 80, 6},  {41, 110, 6}, {41, 138, 6},  {44, 2, 16},  {44, 98, 2},  {44, 102, 8}, {44, 128, 8},
                   {46, 2, 16},  {46, 82, 16}, {46, 120, 3},  {46, 128, 9}, {48, 12, 3},  {48, 20, 5},  {48, 116, 7},
                   {48, 142, 7}},
    .folhaContinua = {56, 2},
    .linhaObservacoes = 34,
    .observacoesSoComBaseDiferente = true,
    .observacaoPropria = false,
    .linhaObservacaoPedido = 36,
    .corteObservacaoPedido = 85,
    .ultimaLinhaBlocos = 37,
    .linhaTotais1 = 39,
    .linhaTotais2 = 41,
    .linhaTransp1 = 44,
    .linhaTransp2 = 46,
    .linhaVolumes = 48,
    .colTransportadora = 2,
    .colTipoFrete = 99,
    .colPlaca = 102,
    .colCidadeTransp = 82,
    .colUfTransp = 120,
    .colEspecie = 20,
    .colMarca = 50,
    .colBruto = 116,
    .colLiquido = 142,
    .pedido = {49, 30},
    .linhaResumo = 50,
    .basePauta = 52,
    .ultimaPautaUmaFolha = 56,
    .linhasFixasNS99 = false,
    .vencimentos = {0, 0},
    .contrato = {49, 60},
    .linhaObservacaoNota = 50,
    .pecasObservacaoNota = 3,
    .linhaCotacao = 53,
    .folhaFinal = {0, 2},
    .linhaGrade = 0,
    .colGrade = 2,
    .cliente = {61, 30},
    .corteCliente = 60,
    .valorTotal = {61, 95},
    .rotuloTotalFinal = "Valor Total: ",
    .numeroCanhoto = {62, 144},
    .localEntrega = {62, 30},
};

}  // namespace marvesk

// Only the selected note is checked, not the others of the run, so the choice of form holds for
// all of them. A note that is not found goes on with this form.
void ImprimeNotaSaidaMarvesk(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    // The note under the list's cursor decides: company 6 prints the whole run on its own form.
    {
        auto q = std::make_unique<data::Query>(&Data_Base());
        q->SQL().Add(QStringLiteral("SELECT /*PRG#6197*/ codigo_empresa FROM VELDA_MAT.NOTA_SAIDA "));
        q->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "));
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
            ->SetAsFloat(f.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        q->Open();
        if (!q->Eof() && q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() == 6) {
            ImprimeNotaSaidaMarveskEmpresa6(endereco);
            // The company 6 run is finished by now; the abort leaves this function and its
            // caller's remaining steps by exception, so the same notes are not printed a second
            // time on the form below.
            rtl::Abort();
        }
    }
    marvesk::Imprime(f, marvesk::kMarvesk);
}
