/*
 * Prints one outgoing note per job from a table of positions, so sister forms can share the
 * routine and differ only in their table. Imprime describes the page and the job and gives
 * saida::ImprimeLayout a callback, which builds an Impressao and runs Nota for the current note.
 * Nota opens the item and observation queries, checks that their lines fit, then prints from the
 * header down to the tax classification list. The order matters: the SUFRAMA flag must be known
 * before the items, and the items supply the freight type that the freight query needs before the
 * totals.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::expandido;

namespace tessalo {
namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// In kTessalo the items start on row 35, so 20 lines end on row 54, ahead of the first totals row
// at 61.
constexpr int kLimiteLinhas = 20;
// First column of each receivable block. The values are aligned to 20 characters, so the blocks
// take columns 59-78, 85-104, 113-132 and 139-158 without touching.
constexpr int kColunasFatura[] = {59, 85, 113, 139};
constexpr int kColunasNcm[] = {97, 113, 129, 145};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}

// The lines a note takes: one per item row, one more per further line of a body text, and one per
// observation piece of 133 characters (three at most).
int LinhasDaNota(TF_Nota_Faturada& f) {
    // Must count the way Itens and Nota print, or the limit check in Nota no longer matches the
    // page. Both cursors are left at the end, so whoever reads the queries next has to call First
    // again, as Itens and Nota do.
    int linhas = 0;
    data::Query& i = f.Q_Item_Nota;
    for (i.First(); !i.Eof(); i.Next()) {
        ++linhas;
        // A row with a product code takes one line even if it also carries a body text, because
        // Itens then prints the product and ignores the text. A body text holding two carriage
        // returns counts 1 + 2 = 3 lines.
        if (Nulo(i, "CODIGO_PRODUTO") && !Nulo(i, "OBSERVACAO_CORPO"))
            linhas += int(LimpaCaracteresEspeciais(Coluna(i, "OBSERVACAO_CORPO")).count(QLatin1Char('\r')));
    }
    for (f.Q_Observacao.First(); !f.Q_Observacao.Eof(); f.Q_Observacao.Next()) {
        const QString texto = TextoEmUmaLinha(Coluna(f.Q_Observacao, "OBSERVACAO"));
        // Pieces start at characters 0, 133 and 266: a text of 133 characters takes one line, one
        // of 300 takes three, and one of 500 still takes three. An empty text takes none.
        for (int k = 0; k < 3; ++k)
            if (!texto.mid(k * 133, 133).isEmpty()) ++linhas;
    }
    return linhas;
}

class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, const Formulario& t, formulario::TFormularioNota& p) : f_(f), t_(t), p_(p) {}
    void Nota();

  private:
    void Cabecalho();
    void Faturas(double chave);
    void Itens();
    void Totais();
    // Sets ultimaLinha to the last row printed; a note without summary rows leaves the caller's
    // value untouched.
    void Resumo(double chave, int& ultimaLinha);
    void Pauta();
    void Ncm(double chave, int primeiraLinha);

    TF_Nota_Faturada& f_;
    const Formulario& t_;
    formulario::TFormularioNota& p_;
    // Set by Nota after the header; it hides the ICMS rate in the item rows and later selects the
    // registration line instead of the summary and price list.
    bool suframa_ = false;
    QVariant tipoFrete_;  // of the item query's last row
};

// The fields of a table this form places: a form without a place for one (line or column 0) leaves it out.
std::vector<formulario::Campo> Posicionados(std::vector<formulario::Campo> campos) {
    std::erase_if(campos, [](const formulario::Campo& c) { return c.linha <= 0 || c.coluna <= 0; });
    return campos;
}

// Person type "E" gets a zero-filled document number and the word ISENTO where other customers
// show their own document and state registration.
bool Estrangeiro(const data::Dataset& n) {
    return Coluna(n, "TIPO_PESSOA") == QLatin1String("E");
}

// Collects the header as one table, so that optional fields and fields without a position are
// dropped in a single place before printing.
void Impressao::Cabecalho() {
    using namespace formulario;
    std::vector<Campo> tabela;
    if (t_.marcaSaida) tabela.push_back(Literal(6, 108, QStringLiteral("XX")));
    const TF_Nota_Faturada& f = f_;
    tabela.insert(
        tabela.end(),
        {
            Calculado(t_.numero.linha, t_.numero.coluna,
                      [&f](const data::Dataset&) {
                          // The number comes from the form object and not from the note's dataset,
                          // hence the captured reference.
                          return NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000"));
                      },
                      expandido),
            Fixo(t_.linhaNatureza, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
            // "5101" prints as "5.101"
            Calculado(t_.linhaNatureza, 58,
                      [](const data::Dataset& n) {
                          // The empty case is tested first because otherwise the inserted point
                          // would print alone.
                          const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
                          return cfop.isEmpty() ? QString() : cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15);
                      }),
            Fixo(t_.linhaCliente, 12, QStringLiteral("NOME_CLIENTE")),
            Calculado(t_.linhaCliente, 110,
                      [](const data::Dataset& n) {
                          return Estrangeiro(n) ? QStringLiteral("00.000.000/0000-00")
                                                : MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
                      }),
            Fixo(t_.linhaCliente, 149, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Fixo(t_.linhaEndereco, 12, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(t_.linhaEndereco, 86, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(t_.linhaEndereco, 120, QStringLiteral("CEP_CLIENTE")),
            Fixo(t_.linhaSaida, 149, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
            Fixo(t_.linhaCidade, 12, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(t_.linhaCidade, 66, QStringLiteral("FONE_CLIENTE")),
            Fixo(t_.linhaCidade, 97, QStringLiteral("UF_CLIENTE")),
            Se(Literal(t_.linhaCidade, 104, QStringLiteral("ISENTO")), Estrangeiro),
            Se(Fixo(t_.linhaCidade, 104, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
               [](const data::Dataset& n) { return !Estrangeiro(n); }),
        });
    p_.Campos(Posicionados(std::move(tabela)), f_.Q_Imprime_Nota);
}

// Four receivables, shown with the numbers the write-back gives them.
void Impressao::Faturas(double chave) {
    // The query is closed before the new key is bound, since it may still hold the rows of the
    // previous note.
    data::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    q.Open();
    const int b = t_.baseFatura;
    // Stops at the end of the query or after the fourth receivable, as kColunasFatura has four
    // entries. In kTessalo the title number goes on row 26, the due date on 26 + 2 = 28 and the
    // amount on 26 + 3 = 29.
    for (int k = 0; !q.Eof() && k < 4; q.Next(), ++k) {
        const int c = kColunasFatura[k];
        p_.Imp(b, c, AlinhaDireita(formulario::NumeroTituloFormulario(f_.numero_nota_inicial, Coluna(q, "NUMERO_TITULO")), 20));
        p_.Imp(b + t_.deslocamentoVencimento, c,
               AlinhaDireita(rtl::DateToStr(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()), 20));
        p_.Imp(b + 3, c, AlinhaDireita(rtl::FormatFloat(kValor, Numero(q, "VALOR")), 20));
    }
    q.Close();
}

// Handles three kinds of row: a product, a plain description with an optional total, and a body
// text with an optional SUFRAMA discount. Each starts one row below the last row used by the one
// before.
void Impressao::Itens() {
    using formulario::Corrente;
    data::Query& i = f_.Q_Item_Nota;
    // A product row; an exempt SUFRAMA note shows no ICMS rate.
    const bool suframa = suframa_;
    // Built once and applied to every product row. These fields have a column but no row of their
    // own; they go on the page's current row, which the loop advances.
    const std::vector<formulario::Campo> produto{
        Corrente(t_.colCodigo, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(20, QStringLiteral("DESCRICAO"), QString(), 45),
        formulario::Se(Corrente(79, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
                       [](const data::Dataset& d) { return Numero(d, "QUANTIDADE") != 0; }),
        Corrente(91, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(t_.colUnidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(109, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#####.00"), 0, 7),
        Corrente(t_.colUnitario, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(t_.colTotal, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10),
        formulario::Se(Corrente(t_.colAliquota, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
                       [suframa](const data::Dataset&) { return !suframa; }),
    };
    // The row above the first item, because the loop advances before it prints: 34 puts the first
    // item on row 35.
    p_.linha = t_.linhaAntesItens;
    for (i.First(); !i.Eof(); i.Next()) {
        // Overwritten on each row, so the last one wins. Nota binds it to the freight query
        // afterwards; a note without item rows leaves it empty.
        tipoFrete_ = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        ++p_.linha;
        ++p_.itens;
        const int l = p_.linha;
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            p_.Campos(produto, i);
        } else if (Nulo(i, "OBSERVACAO_CORPO")) {
            const QString descricao = Coluna(i, "DESCRICAO");
            // A description of a single point prints nothing, though the row still takes its line.
            if (descricao != QLatin1String(".")) p_.Imp(l, 20, descricao.left(40));
            const double total = Numero(i, "TOTAL_ITEM");
            // Zero and negative totals of a description row are left out.
            if (total > 0) p_.Imp(l, 145, f_.RetRec(rtl::FormatFloat(kValor, total), 10));
        } else {
            p_.ImprimeTextoComQuebras(Coluna(i, "OBSERVACAO_CORPO"), 20, true);
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            // Uses p_.linha and not l, because printing the text may have moved the current row
            // down; the discount goes on the row where the text ended.
            if (desconto != 0) p_.Imp(p_.linha, 145, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, desconto), 10));
        }
    }
}

// Expects Q_Parametros and Q_Frete to be open for this note, since the freight condition reads
// both.
void Impressao::Totais() {
    using namespace formulario;
    const data::Query& n = f_.Q_Imprime_Nota;
    const TF_Nota_Faturada& f = f_;
    // Freight is shown if the parameter is switched on, or if the freight query has a row whose
    // type is 1. The two freight fields below share one position and test this condition and its
    // opposite, so exactly one of them prints: the amount or "0,00".
    const auto freteNaNota = [&f](const data::Dataset&) {
        return f.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() != 0 ||
               (!f.Q_Frete.Eof() && f.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() == 1);
    };
    const int l1 = t_.linhaTotais1, l2 = t_.linhaTotais2;
    std::vector<Campo> totais{
        Fixo(l1, 23, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(l1, 52, QStringLiteral("IMPOSTO_ICMS"), kValor),
    };
    // Only the form with the driver shows the substitution totals.
    if (t_.motorista)
        totais.insert(totais.end(), {Fixo(l1, 83, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), kValor),
                                     Fixo(l1, 111, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), kValor)});
    else
        totais.insert(totais.end(), {Literal(l1, 83, QStringLiteral("0,00")), Literal(l1, 111, QStringLiteral("0,00"))});
    totais.insert(totais.end(),
                  {
                      Fixo(l1, 141, QStringLiteral("TOTAL_PRODUTOS"), kValor),
                      Se(Fixo(l2, 23, QStringLiteral("FRETE"), kValor), freteNaNota),
                      Se(Literal(l2, 23, QStringLiteral("0,00")),
                         [freteNaNota](const data::Dataset& d) { return !freteNaNota(d); }),
                      Literal(l2, 52, QStringLiteral("0,00")),
                      Fixo(l2, 83, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
                      Fixo(l2, 111, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
                      Fixo(l2, 141, QStringLiteral("VALOR_TOTAL"), kValor),
                  });
    // The totals do not pass through Posicionados, so each position table must give real rows for
    // linhaTotais1 and linhaTotais2.
    p_.Campos(totais, n);

    if (t_.motorista) {
        data::Query motorista(&Data_Base());
        motorista.SQL().Add(QStringLiteral("SELECT /*PRG#8163*/ F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "));
        motorista.SQL().Add(QStringLiteral("  FROM VELDA_VEN.ROMANEIO R, VELDA_RH.FUNCIONARIO F, VELDA_VEN.ENTIDADE E "));
        motorista.SQL().Add(QStringLiteral(" WHERE R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO "));
        motorista.SQL().Add(QStringLiteral("   AND E.ID_ENTIDADE = F.ID_ENTIDADE "));
        motorista.SQL().Add(QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "));
        // A note without a loading list binds a null here; the comparison then matches no row and
        // the driver's fields stay blank.
        motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        motorista.Open();
        if (!motorista.Eof()) {
            p_.Imp(t_.linhaTransp1, 12, Coluna(motorista, "NOME_MOTORISTA"));
            p_.Imp(t_.linhaTransp1, 133,
                   formulario::MascaraDocumento(Coluna(motorista, "TIPO_ENTIDADE"), Coluna(motorista, "CPF_CNPJ")));
        }
    } else {
        // A table with row 0 for linhaTransp2 drops the carrier's address line and keeps the name
        // line.
        p_.Campos(Posicionados({
                      Fixo(t_.linhaTransp1, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
                      Fixo(t_.linhaTransp1, 133, QStringLiteral("CGC_TRANSPORTADORA")),
                      Fixo(t_.linhaTransp2, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")),
                      Fixo(t_.linhaTransp2, 87, QStringLiteral("CIDADE_TRANSPORTADORA")),
                      Fixo(t_.linhaTransp2, 127, QStringLiteral("UF_TRANSPORTADORA")),
                      Fixo(t_.linhaTransp2, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
                  }),
                  n);
    }
    // Printed for both variants, with driver or with carrier. A volume quantity of zero is left
    // blank.
    p_.Campos(Posicionados({
                  Fixo(t_.linhaTransp1, t_.colTipoFrete, QStringLiteral("TIPO_FRETE")),
                  Fixo(t_.linhaTransp1, t_.colPlaca, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
                  Se(Fixo(t_.linhaVolumes, 15, QStringLiteral("QUANTIDADE_VOLUMES")),
                     [](const data::Dataset& d) { return Numero(d, "QUANTIDADE_VOLUMES") != 0; }),
                  Fixo(t_.linhaVolumes, t_.colEspecie, QStringLiteral("ESPECIE_VOLUMES")),
                  Fixo(t_.linhaVolumes, t_.colMarca, QStringLiteral("MARCA")),
                  Fixo(t_.linhaVolumes, t_.colBruto, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
                  Fixo(t_.linhaVolumes, t_.colLiquido, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
                  Calculado(t_.pedido.linha, t_.pedido.coluna,
                            [](const data::Dataset& d) {
                                // The label is part of the value, so it prints even when the order
                                // number is empty; a form leaves out the whole text by giving
                                // pedido row 0.
                                return QStringLiteral("Pedido No. - ") + Coluna(d, "NUMERO_PEDIDO");
                            }),
              }),
              n);
}

void Impressao::Resumo(double chave, int& ultimaLinha) {
    data::Query& r = f_.Q_Resumo;
    r.Close();
    r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
    r.Open();
    // Returns before the heading, so a note without summary rows shows no empty table.
    if (r.Eof()) return;
    p_.Imp(t_.cabecalhoResumo, 97, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
    const QString mascara = QStringLiteral("#,###,##0.00");
    // One row above the first, because the loop advances before printing. With a first row of 79,
    // three summary rows print on 79, 80 and 81, and 81 is returned.
    int l = t_.primeiraResumo - 1;
    for (; !r.Eof(); r.Next()) {
        ++l;
        p_.Imp(l, 98, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
        p_.Imp(l, 104, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "BASE_CALCULO")), 12));
        p_.Imp(l, 117, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
        p_.Imp(l, 135, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "IMPOSTO_DEBITADO")), 12));
        p_.Imp(l, 152, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
    }
    ultimaLinha = l;
}

// Products priced under their tax price list: two columns of six, at most twelve.
void Impressao::Pauta() {
    data::Query tabela(&Data_Base());
    // The tag is spliced into the statement right after SELECT, so a position table may only
    // supply text that is valid SQL there, such as the comment in kTessalo.
    tabela.SQL().Add(QStringLiteral("SELECT ") + QLatin1String(t_.tagPauta) + QStringLiteral(" C.tabela_pauta FROM velda.config_velda C"));
    tabela.Open();
    const QVariant pauta = tabela.Eof() ? QVariant() : tabela.FieldByName(QStringLiteral("tabela_pauta"))->Value();
    const int h = t_.linhaPauta;
    int listados = 0;
    data::Query& i = f_.Q_Item_Nota;
    for (i.First(); !i.Eof(); i.Next()) {
        // Description and body text rows have no product to look up.
        if (Nulo(i, "CODIGO_PRODUTO")) continue;
        data::Query& v = f_.Q_VerificaPauta;
        v.Close();
        v.ParamByName(QStringLiteral("Sequencial_Produto"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        v.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetValue(pauta);
        v.Open();
        // Lists a product only if its list price is above the price on the note: 12.50 against
        // 11.90 is listed, 12.50 against 12.50 is not.
        if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO")) continue;
        if (++listados > 12) continue;
        const int coluna = listados <= 6 ? 12 : 36;
        // The seventh product goes to column 36 with k = 1, so it also prints the second column's
        // heading; the twelfth has k = 6. With h = 79 the products fill rows 80 to 85 and end at
        // column 56, left of the summary that starts at column 97 on the same rows.
        const int k = (listados - 1) % 6 + 1;
        if (listados == 1) p_.Imp(h - 1, 12, QStringLiteral("Pauta Fiscal:"));
        if (k == 1) p_.Imp(h, coluna, QStringLiteral("Produto   Valor Pauta"));
        p_.Imp(h + k, coluna, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
        p_.Imp(h + k, coluna + 9, AlinhaDireita(rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(v, "PRECO")), 12));
    }
}

// DISTINCT makes a classification shared by several items appear once.
void Impressao::Ncm(double chave, int primeiraLinha) {
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral(" SELECT /*PRG#7869*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    for (const char* l : {"        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        q.SQL().Add(QString::fromLatin1(l));
    q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q.Open();
    // Two rows of four: the fifth entry (k = 4) starts the second row at column 97, and entries
    // after the eighth are not printed.
    for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k)
        p_.Imp(primeiraLinha + k / 4, kColunasNcm[k % 4],
               Coluna(q, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(q, "Classificacao_Fiscal"));
}

// Prints the current row of Q_Imprime_Nota; all the detail queries are opened from its key.
void Impressao::Nota() {
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");

    // The note's lines are counted before anything of it is placed.
    saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
    // Has to be open before the check below, because LinhasDaNota walks the observations as well
    // as the items.
    saida::AbreObservacoes(f_, chave);
    if (!formulario::PlanejaCorpo(1, LinhasDaNota(f_), {}, kLimiteLinhas).cabe) saida::RecusaItens(f_);

    Cabecalho();
    suframa_ = saida::IsentoSuframa(n);
    Faturas(chave);
    Itens();
    // Itens leaves p_.linha on the last row it used, so the observations start from the next one.
    ++p_.linha;
    for (f_.Q_Observacao.First(); !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next())
        p_.ImprimeDadosAdicionais(Coluna(f_.Q_Observacao, "OBSERVACAO"), 20, 133, true);

    saida::AbreParametrosNota(f_);
    f_.Q_Frete.Close();
    f_.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    // Valid only after Itens has run, which is what fills tipoFrete_.
    f_.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete_);
    f_.Q_Frete.Open();
    Totais();

    // Zero means that no summary was printed, and the NCM list then keeps its own row: max(85, 0 +
    // 1) = 85. Eight summary rows from row 79 end on 86 and move the list to 87.
    int ultimaResumo = 0;
    // A SUFRAMA-exempt note shows its registration only. Other notes need a customer state to get
    // the summary and the price list, and the summary also needs a PERCENTUAL_BASE of zero.
    if (suframa_) {
        p_.Imp(t_.suframa.linha, t_.suframa.coluna, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
    } else if (!Coluna(n, "UF_CLIENTE").isEmpty()) {
        if (t_.resumoENcm && Numero(f_.Q_Parametros, "PERCENTUAL_BASE") == 0) Resumo(chave, ultimaResumo);
        Pauta();
    }
    // A long summary pushes the NCM list below its last row.
    if (t_.resumoENcm) Ncm(chave, std::max(t_.linhaNcm, ultimaResumo + 1));
}

}  // namespace

// The table is captured by reference for the whole run, so it must outlive the call, as the
// namespace-level kTessalo does.
void Imprime(TF_Nota_Faturada** endereco, const Formulario& t) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 100;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.gravacao = formulario::TGravacao::NotaC;
    // A new Impressao for each note resets the SUFRAMA flag and the freight type, so neither
    // carries over to the next one.
    saida::ImprimeLayout(f, layout, [&f, &t](formulario::TFormularioNota& p) { Impressao(f, t, p).Nota(); });
}

}  // namespace tessalo

namespace {

// Filled by position, so the values must follow the declaration order of Formulario; a field
// inserted in the middle of the struct shifts the ones after it. The pairs are row and column:
// {75, 23} puts the order number on row 75, column 23.
const tessalo::Formulario kTessalo{
    "/*PRG#7869*/", true, true, false, {4, 106},
    14, 18, 21, 20, 23,
    26, 2,
    34,
    11, 99, 124, 145, 157,
    61, 64,
    68, 99, 104, 71,
    73, 28, 59, 120, 141,
    {75, 23}, {79, 12},
    78, 79,
    79,
    85};

}  // namespace

void ImprimeNotaSaidaTessalo(TF_Nota_Faturada** f) { tessalo::Imprime(f, kTessalo); }
