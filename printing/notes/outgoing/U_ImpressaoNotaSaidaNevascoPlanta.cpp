/*
 * Prints an outgoing note on continuous paper for one of two plants, each described by a position
 * table that a single routine reads. The two public functions pick the table; ImprimePlanta sets
 * the page up and hands ImprimeNota to saida::ImprimeLayout as the callback that fills the form.
 * ImprimeNota takes its data from the queries held by TF_Nota_Faturada, in the order header,
 * receivables, items, remarks, totals, carrier, lower block and stub. Blocks of variable length
 * move the row cursor p.linha, while fixed blocks name their own row. The item query has to stay
 * open throughout, because the price-list block and the delivery section rewind it.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoPlanta.h"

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

using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// Compared with p.itens only after the items, the remarks and the freight line have been placed;
// exactly 20 is accepted, 21 goes to saida::RecusaItens.
constexpr int kLimiteItens = 20;

struct Ponto {
    int linha, coluna;
};

// Where each plant's form has its fields.
struct Planta {
    // Spliced in right after SELECT in the queries built here. It is an SQL comment, so it does
    // not change their result.
    const char* tag;
    Ponto xx, numero, natureza, cfop, nome, cgc, endereco, cep, cidade, uf;
    // How many receivables the form has room for. It must not exceed the five entries of kTitulos,
    // which the loop indexes without another check.
    int titulos;
    int linhaItens;  // the row before the first item
    int colQuantidade, colSituacao, colUnidade, colUnitario, colTotal, colAliquota;
    int totais1, totais2;
    int transportadora, enderecoTransp, cidadeTransp;
    int volumes, pesos, pedido, produtor, resumo, pautaTopo, legenda, motorista, canhoto;
    // Whether the form has the delivery section that starts at row 70; without it ImprimeNota ends
    // at the stub.
    bool entrega;
};

// The values are matched to the fields of Planta purely by order: after uf {15, 83} come titulos
// 5, linhaItens 21 and colQuantidade 68. Nearly all are plain ints, so a swapped or dropped value
// still compiles and shifts the fields after it. Add a new field at the same place in the struct
// and in both tables.
const Planta kUlvena = {"/*PRG#7889*/", {3, 87}, {3, 120}, {8, 5}, {8, 48}, {11, 5}, {11, 92}, {13, 5}, {13, 104},
                        {15, 5}, {15, 83}, 5, 21, 68, 78, 82, 104, 122, 134, 43, 45, 48, 50, 50, 52, 52, 54, 55, 54,
                        57, 61, 63, 66, true};
const Planta kResqua = {"/*PRG#7926*/", {2, 85}, {2, 120}, {7, 5}, {7, 47}, {10, 5}, {11, 88}, {12, 5}, {13, 103},
                        {14, 5}, {15, 81}, 4, 20, 72, 83, 87, 100, 118, 133, 39, 41, 45, 46, 47, 48, 49, 50, 51, 50,
                        60, 58, 61, 64, false};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// Fills one form from the current row of Q_Imprime_Nota. The detail queries are closed, given this
// note's key and opened again, since they belong to the form object and may still hold another
// note's rows.
void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p, const Planta& pl) {
    data::Query& n = f.Q_Imprime_Nota;
    // The key travels as a double and is bound with SetAsFloat; whole numbers stay exact that way
    // up to 2^53.
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const QString tag = QString::fromLatin1(pl.tag);
    // The number comes from the form object, not from the query row, and is padded to six digits:
    // 123 prints as 000123. The header, the delivery section and the stub share this text.
    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), f.numero_nota_inicial);

    // A foreign customer gets a zero-filled document number and ISENTO as state registration,
    // whatever those columns hold.
    const bool estrangeiro = Coluna(n, "TIPO_PESSOA") == QLatin1String("E");
    p.Imp(pl.xx.linha, pl.xx.coluna, QStringLiteral("XX"));
    p.Imp(pl.numero.linha, pl.numero.coluna, numero, expandido);
    p.Imp(pl.natureza.linha, pl.natureza.coluna, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // Puts a point after the first digit, so 5101 prints as 5.101. The empty check keeps a lone
    // point off the form when the note has no code.
    if (!cfop.isEmpty()) p.Imp(pl.cfop.linha, pl.cfop.coluna, cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    p.Imp(pl.nome.linha, pl.nome.coluna, Coluna(n, "NOME_CLIENTE"));
    p.Imp(pl.cgc.linha, pl.cgc.coluna,
          estrangeiro ? QStringLiteral("00.000.000/0000-00")
                      : formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE")));
    // Prints a column of the note, or nothing when its formatted text is empty, so the box stays
    // blank. The calls with literal rows and columns are positions both plants share.
    const auto texto = [&p, &n](int linha, int coluna, const char* campo, const QString& mascara = QString()) {
        const QString t = formulario::Formata(n.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!t.isEmpty()) p.Imp(linha, coluna, t);
    };
    texto(11, 123, "DATA_EMISSAO", kData);
    texto(pl.endereco.linha, pl.endereco.coluna, "ENDERECO_CLIENTE");
    texto(13, 81, "BAIRRO_CLIENTE");
    texto(pl.cep.linha, pl.cep.coluna, "CEP_CLIENTE");
    texto(13, 123, "DATA_SAIDA", kData);
    texto(pl.cidade.linha, pl.cidade.coluna, "CIDADE_CLIENTE");
    texto(15, 61, "FONE_CLIENTE");
    texto(pl.uf.linha, pl.uf.coluna, "UF_CLIENTE");
    texto(15, 123, "HORA_SAIDA");
    if (estrangeiro)
        p.Imp(15, 92, QStringLiteral("ISENTO"));
    else
        texto(15, 92, "INSCRICAO_ESTADUAL_CLIENTE");

    // The receivables with the numbers the update will give them.
    const bool suframa = saida::IsentoSuframa(n);
    // Row, then the number, due-date and value columns of each receivable.
    struct Lugar {
        int linha, numero, vencimento, valor;
    };
    // Filled left, right, left, right; the fifth place is on the right of row 19. A plant with
    // titulos 4 therefore never reaches row 19, and receivables beyond the limit are not printed.
    static const Lugar kTitulos[] = {
        {17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
    f.Q_Fatura.Close();
    f.Q_Fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    f.Q_Fatura.Open();
    for (int k = 0; !f.Q_Fatura.Eof() && k < pl.titulos; f.Q_Fatura.Next(), ++k) {
        const Lugar& t = kTitulos[k];
        p.Imp(t.linha, t.numero,
              formulario::NumeroTituloFormulario(f.numero_nota_inicial, Coluna(f.Q_Fatura, "numero_titulo")));
        p.Imp(t.linha, t.vencimento,
              rtl::DateToStr(f.Q_Fatura.FieldByName(QStringLiteral("data_vencimento"))->AsDateTime()));
        p.Imp(t.linha, t.valor, AlinhaDireita(rtl::FormatFloat(kValor, Numero(f.Q_Fatura, "valor")), 10));
    }
    f.Q_Fatura.Close();

    saida::AbreItens(f, f.Q_Item_Nota_Frig, chave);
    data::Query& i = f.Q_Item_Nota;
    // Within the loop p.linha is the last row used and is raised before printing, so a start of 21
    // puts the first item on row 22.
    p.linha = pl.linhaItens;
    QVariant tipoFrete;
    for (; !i.Eof(); i.Next()) {
        ++p.linha;
        ++p.itens;
        // Overwritten on each row, so the last item's freight type is the one that selects the
        // Q_Frete row below. With no items it stays a null variant.
        tipoFrete = i.FieldByName(QStringLiteral("tipo_frete"))->Value();
        // Three kinds of row share the item query: a product when the code is filled, a plain
        // description with an optional total when both code and remark are null, and otherwise a
        // remark text that may carry a SUFRAMA discount.
        if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            const int l = p.linha;
            const double quantidade = Numero(i, "QUANTIDADE");
            const QString qtd = f.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), quantidade), 7);
            p.Imp(l, 6, f.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
            p.Imp(l, 16, Coluna(i, "DESCRICAO").left(40));
            if (quantidade != 0) p.Imp(l, pl.colQuantidade, qtd);
            p.Imp(l, pl.colSituacao, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
            p.Imp(l, pl.colUnidade, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
            // This column shows the net weight when the item has no invoicing unit, and otherwise
            // repeats the quantity. In that second case a zero quantity still appears here,
            // although the quantity column itself is left blank.
            p.Imp(l, 91,
                  i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"))->IsNull()
                      ? formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 7)
                      : qtd);
            p.Imp(l, pl.colUnitario, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
            p.Imp(l, pl.colTotal, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
            // A SUFRAMA-exempt note shows no ICMS rate on its items.
            if (!suframa) p.Imp(l, pl.colAliquota, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS")));
        } else if (i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull()) {
            p.Imp(p.linha, 16, Coluna(i, "DESCRICAO").left(50));
            const double total = Numero(i, "TOTAL_ITEM");
            if (total > 0) p.Imp(p.linha, 122, f.RetRec(rtl::FormatFloat(kValor, total), 10));
        } else {
            p.ImprimeTextoComQuebras(Coluna(i, "OBSERVACAO_CORPO"), 16, true);
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            // Goes on the row where ImprimeTextoComQuebras leaves the cursor, so it has to follow
            // that call.
            if (desconto != 0) p.Imp(p.linha, 122, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, desconto), 10));
        }
    }
    // Steps off the last item row; from here p.linha is the next row to write, which is what the
    // remarks and the freight line expect.
    ++p.linha;
    saida::AbreObservacoes(f, chave);
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        p.ImprimeDadosAdicionais(Coluna(f.Q_Observacao, "OBSERVACAO"), 16, 122, true);
    // Leaves one more row before the freight line while fewer than 19 rows are counted; on a
    // fuller note that row is saved.
    if (p.itens < 19) ++p.linha;
    const double frete = Numero(n, "FRETE");
    if (frete > 0) {
        // The freight line counts as an item, so a note already at 20 goes over the limit when it
        // has freight.
        ++p.itens;
        p.Imp(p.linha, 16,
              QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                  rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
    }
    if (p.itens > kLimiteItens) saida::RecusaItens(f);

    // Has to come before the two reads of Q_Parametros below, imprime_frete_nota here and
    // PERCENTUAL_BASE in the tax summary.
    saida::ReabreParametros(f);
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    // The freight box shows zero only if the parameter is 0 and Q_Frete has no row of type 1. With
    // the parameter at 0 and a type 1 row, or with the parameter at 1, the amount is printed. The
    // freight sentence among the items does not depend on this.
    const bool semFrete = f.Q_Parametros.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
    // Unlike texto, this prints zero amounts too, so a totals box is not left empty.
    const auto valor = [&p, &n](int linha, int coluna, const char* campo) {
        p.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    valor(pl.totais1, 21, "BASE_ICMS");
    valor(pl.totais1, 46, "IMPOSTO_ICMS");
    // The literal zeros in the totals are fixed text for boxes this form does not fill from the
    // note.
    p.Imp(pl.totais1, 75, QStringLiteral("0,00"));
    p.Imp(pl.totais1, 101, QStringLiteral("0,00"));
    valor(pl.totais1, 126, "TOTAL_PRODUTOS");
    p.Imp(pl.totais2, 21, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, frete));
    p.Imp(pl.totais2, 46, QStringLiteral("0,00"));
    valor(pl.totais2, 75, "DESPESAS_ACESSORIAS");
    valor(pl.totais2, 101, "VALOR_TOTAL_IPI");
    valor(pl.totais2, 126, "VALOR_TOTAL");
    texto(pl.transportadora, 5, "RAZAO_SOCIAL_TRANSPORTADORA");
    texto(pl.transportadora, 89, "TIPO_FRETE");
    texto(pl.transportadora, 92, "PLACA_VEICULO");
    texto(pl.transportadora, 120, "CGC_TRANSPORTADORA");
    texto(pl.enderecoTransp, 5, "ENDERECO_TRANSPORTADORA");
    texto(pl.cidadeTransp, 74, "CIDADE_TRANSPORTADORA");
    texto(pl.cidadeTransp, 102, "UF_TRANSPORTADORA");
    texto(pl.cidadeTransp, 120, "INSCRICAO_ESTADUAL_TRANSP");
    // A zero count leaves the box blank instead of printing 0.
    if (Numero(n, "QUANTIDADE_VOLUMES") != 0) texto(pl.volumes, 11, "QUANTIDADE_VOLUMES");
    texto(pl.volumes, 32, "ESPECIE_VOLUMES");
    texto(pl.volumes, 52, "MARCA");
    texto(pl.pesos, 100, "PESO_BRUTO", QStringLiteral("###.00"));
    texto(pl.pesos, 120, "PESO_LIQUIDO", QStringLiteral("###.00"));
    p.Imp(pl.pedido, 30, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));

    // The list row under the cursor gives the producer for every note of the run.
    const data::Query& lista = f.Q_Nota_Fiscal;
    if (!lista.FieldByName(QStringLiteral("SIF"))->IsNull()) {
        p.linha = pl.produtor;
        const QString produtor = TextoEmUmaLinha(QStringLiteral("MERCADORIA PRODUZIDA POR ") + saida::ProdutorNevasco(lista) +
                                                 QStringLiteral(" SIF ") + Coluna(lista, "SIF"));
        // Cuts the sentence into at most three rows of 48 characters: 100 characters give rows of
        // 48, 48 and 4, and text past 144 is dropped.
        for (int k = 0; k < 3; ++k) {
            const QString peca = produtor.mid(k * 48, 48);
            if (peca.isEmpty()) continue;
            p.Imp(p.linha, 5, peca);
            ++p.linha;
        }
    }
    // An exempt note prints its SUFRAMA registration in place of both the tax summary and the
    // price-list block. A note that is not exempt and has no customer state prints none of the
    // three.
    if (suframa) {
        p.Imp(pl.produtor, 5, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
    } else if (!Coluna(n, "UF_CLIENTE").isEmpty()) {
        if (f.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
            // The cursor is raised before each row, so the summary starts one row below pl.resumo.
            // It is printed only when PERCENTUAL_BASE is zero.
            p.linha = pl.resumo;
            data::Query& r = f.Q_Resumo;
            r.Close();
            r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
            r.Open();
            const QString mascara = QStringLiteral("#,###,##0.00");
            for (; !r.Eof(); r.Next()) {
                ++p.linha;
                p.Imp(p.linha, 54, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
                p.Imp(p.linha, 63, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "BASE_CALCULO")), 12));
                p.Imp(p.linha, 76, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 18));
                p.Imp(p.linha, 95, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "IMPOSTO_DEBITADO")), 12));
                p.Imp(p.linha, 111, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "Aliquota")));
            }
        }
        // The products sold below their tax price-list price.
        const int topo = pl.pautaTopo;
        p.linha = topo;
        int entradas = 0, colCodigo = 5, colPreco = 14;
        bool cabecalho = false;
        data::Query tabela(&Data_Base());
        tabela.SQL().Add(QStringLiteral("SELECT ") + tag + QStringLiteral(" C.tabela_pauta  "));
        tabela.SQL().Add(QStringLiteral("  FROM velda.config_velda C"));
        tabela.Open();
        // Without a configuration row the price table stays a null variant and is bound as such
        // for each item.
        const QVariant pauta = tabela.Eof() ? QVariant() : tabela.FieldByName(QStringLiteral("tabela_pauta"))->Value();
        for (i.First(); !i.Eof(); i.Next()) {
            data::Query& v = f.Q_VerificaPauta;
            v.Close();
            v.ParamByName(QStringLiteral("Sequencial_Produto"))->SetValue(i.FieldByName(QStringLiteral("Sequencial_Produto"))->Value());
            v.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetValue(pauta);
            v.Open();
            // Keeps only items whose list price is above the price charged: 12.00 against 10.50 is
            // listed, 10.50 against 10.50 is not. The test runs per item row, so a product sold on
            // two rows can appear twice.
            if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO")) continue;
            ++entradas;
            if (p.linha >= 61 || entradas > 12) continue;
            ++p.linha;
            // True when the entry falls right below the top row, which is when the column headings
            // are due. The title above them is printed once, guarded by cabecalho.
            if (p.linha - 1 == topo) {
                if (!cabecalho) p.Imp(topo - 1, 5, QStringLiteral("Pauta Fiscal:"));
                cabecalho = true;
                p.Imp(topo, colCodigo, QStringLiteral("Produto   Valor Pauta"));
            }
            p.Imp(p.linha, colCodigo, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
            p.Imp(p.linha, colPreco, AlinhaDireita(rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(v, "PRECO")), 12));
            // Row 61 is the last one for entries; the next goes to row 58, 27 columns to the
            // right. With the top at 57, entries 1 to 4 take rows 58 to 61 from column 5, 5 to 8
            // start at column 32 and 9 to 12 at column 59, which is where the limit of 12 comes
            // from.
            if (p.linha + 1 > 61) {
                p.linha = 57;
                colCodigo += 27;
                colPreco += 27;
            }
        }
    }

    // The fiscal-classification legend.
    p.linha = pl.legenda + 1;
    data::Query classes(&Data_Base());
    classes.SQL().Add(QStringLiteral(" SELECT ") + tag + QStringLiteral(" DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    for (const char* l : {"        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        classes.SQL().Add(QString::fromLatin1(l));
    classes.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    classes.Open();
    static const int kColunas[] = {54, 70, 86, 102};
    // Up to eight classifications, four to a row: k = 5 lands on the second row at column 70.
    // DISTINCT makes products that share a classification count once.
    for (int k = 0; !classes.Eof() && k < 8; classes.Next(), ++k) {
        if (k == 4) ++p.linha;
        p.Imp(p.linha, kColunas[k % 4],
              Coluna(classes, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(classes, "Classificacao_Fiscal"));
    }

    // The driver of the loading list.
    data::Query motorista(&Data_Base());
    motorista.SQL().Add(QStringLiteral(" SELECT ") + tag + QStringLiteral(" R.SEQUENCIAL_ROMANEIO, "));
    for (const char* l : {"        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ", "   FROM VELDA_VEN.ROMANEIO R, ",
                          "        VELDA_RH.FUNCIONARIO F", "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                          "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "})
        motorista.SQL().Add(QString::fromLatin1(l));
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    motorista.Open();
    // The inner join gives no row when the note has no loading list or the list has no matching
    // employee, and the line is then left out.
    if (!motorista.Eof())
        p.Imp(pl.motorista, 5, (QStringLiteral("Motorista: ") + Coluna(motorista, "NOME_MOTORISTA")).left(100));

    // The stub.
    texto(pl.canhoto, 20, "DATA_EMISSAO", kData);
    // The cut at 52 includes the label, so 43 characters remain for the name and the text ends at
    // column 87, before the total at 90.
    p.Imp(pl.canhoto, 36, (QStringLiteral("Cliente: ") + Coluna(n, "NOME_CLIENTE")).left(52));
    p.Imp(pl.canhoto, 90, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));
    p.Imp(pl.canhoto, 118, numero, expandido);

    // The delivery section.
    if (!pl.entrega) return;
    p.Imp(70, 11, Coluna(n, "NOME_CLIENTE").left(52));
    p.Imp(70, 75, (Coluna(n, "SEQUENCIAL_ROMANEIO") + QLatin1Char('/') + numero).left(52));
    texto(70, 114, "DATA_EMISSAO", kData);
    p.linha = 71;
    for (i.First(); !i.Eof(); i.Next()) {
        // Raised before the product check, so a remark or description row leaves a blank line and
        // each product keeps its position in the item list. The twentieth item row falls on row 91
        // of the 96.
        ++p.linha;
        if (i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) continue;
        p.Imp(p.linha, 9, f.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
        p.Imp(p.linha, 17, Coluna(i, "DESCRICAO").left(70));
        p.Imp(p.linha, 101, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 7));
        p.Imp(p.linha, 108, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
        p.Imp(p.linha, 122, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
    }
}

// Dereferences the pointer twice, so both levels must be valid. The page has 96 rows and 150
// columns, and positions in the tables have to stay inside that.
void ImprimePlanta(TF_Nota_Faturada** endereco, const Planta& pl) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 96;
    layout.pagina.colunas = 150;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    // The callback holds references to the form object and to the table; the tables are namespace
    // constants, so they outlive the run.
    saida::ImprimeLayout(f, layout, [&f, &pl](formulario::TFormularioNota& p) { ImprimeNota(f, p, pl); });
}

}  // namespace

// Five receivables and the delivery section at the foot.
void ImprimeNotaSaidaNevascoUlvena(TF_Nota_Faturada** f) {
    ImprimePlanta(f, kUlvena);
}

// Four receivables, and the page ends at the stub on row 64.
void ImprimeNotaSaidaNevascoResqua(TF_Nota_Faturada** f) {
    ImprimePlanta(f, kResqua);
}
