/*
 * Prints outgoing notes on a continuous form of 86 lines by 160 columns, one print job for each
 * note. The entry function looks up the company of the selected note, hands companies 4 and 5 to
 * forms of their own, and otherwise passes a page-filling callback to the shared layout runner.
 * The callback places text at fixed coordinates; only the item area and the blocks tied to it
 * flow, through the running line and item count held in the form object. Queries belonging to the
 * window are closed and reopened along the way, so the order of the blocks matters: the item rows
 * supply the freight type that the totals need, and are walked a second time for the guideline
 * prices.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevasco.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoPlanta.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::comp17;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// An SQL comment set right after SELECT in the queries built below; it does not change their
// result.
const QString kTag = QStringLiteral("/*PRG#7780*/");
constexpr int kLimiteItens = 20;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// Fills the sheet of one note. Q_Imprime_Nota must already stand on that note, since its key
// drives the receivables, items, observations, freight, summary and classification queries opened
// here.
void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    // Prints a field of the note, or nothing when its formatted text is empty, so a blank field
    // leaves the preprinted box untouched.
    const auto texto = [&p, &n](int linha, int coluna, const char* campo, const QString& mascara = QString(),
                                textprint::TFonte estilo = {}) {
        const QString t = formulario::Formata(n.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!t.isEmpty()) p.Imp(linha, coluna, t, estilo);
    };
    // Type "E" is a foreign customer: the document box gets a row of zeros and the state
    // registration the word ISENTO, in place of the stored fields.
    const bool estrangeiro = Coluna(n, "TIPO_PESSOA") == QLatin1String("E");
    p.Imp(6, 98, QStringLiteral("XX"));
    // The number comes from the window, not from the note's row, so numero_nota_inicial must hold
    // this note's number by the time the callback runs. The mask pads it with zeros: 1234 prints
    // as 001234.
    p.Imp(4, 98, rtl::FormatFloat(QStringLiteral("000000"), f.numero_nota_inicial), expandido);
    p.Imp(12, 1, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40), comp17);
    // Trimmed first so that the point goes after the first real digit: "5102" prints as "5.102".
    const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
    if (!cfop.isEmpty()) p.Imp(12, 51, cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    texto(16, 1, "NOME_CLIENTE");
    p.Imp(16, 96, estrangeiro ? QStringLiteral("00.000.000/0000-00")
                              : formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE")));
    texto(16, 140, "DATA_EMISSAO", kData);
    texto(19, 1, "ENDERECO_CLIENTE");
    texto(19, 83, "BAIRRO_CLIENTE");
    texto(19, 112, "CEP_CLIENTE");
    texto(19, 140, "DATA_SAIDA", kData);
    texto(21, 1, "CIDADE_CLIENTE");
    texto(21, 61, "FONE_CLIENTE");
    texto(21, 89, "UF_CLIENTE");
    if (estrangeiro)
        p.Imp(21, 96, QStringLiteral("ISENTO"));
    else
        texto(21, 96, "INSCRICAO_ESTADUAL_CLIENTE");
    texto(21, 140, "HORA_SAIDA");

    // This flag later leaves out the rate of the items and replaces the ICMS summary and the
    // guideline prices with the registration line.
    const bool suframa = saida::IsentoSuframa(n);
    f.Extenso1.SetValue(Numero(n, "VALOR_TOTAL"));
    f.extenso = f.Extenso1.Text().toUpper();
    p.linha = 25;
    for (int k = 0; k < 3; ++k) {
        const QString peca = f.extenso.mid(k * 80, 80);
        if (peca.isEmpty()) break;
        if (k > 0) ++p.linha;
        p.Imp(p.linha, 14, LimpaCaracteresEspeciais(peca));
    }

    // The receivables from the row of the amount's last piece, with the numbers the update gives them.
    f.Q_Fatura.Close();
    f.Q_Fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    f.Q_Fatura.Open();
    for (int k = 0; !f.Q_Fatura.Eof() && k < 5; f.Q_Fatura.Next(), ++k) {
        const int l = p.linha + k;
        p.Imp(l, 101, formulario::NumeroTituloFormulario(f.numero_nota_inicial, Coluna(f.Q_Fatura, "NUMERO_TITULO")));
        p.Imp(l, 123, rtl::DateToStr(f.Q_Fatura.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()));
        p.Imp(l, 145, AlinhaDireita(rtl::FormatFloat(kValor, Numero(f.Q_Fatura, "VALOR")), 10));
    }
    f.Q_Fatura.Close();

    saida::AbreItens(f, f.Q_Item_Nota_Frig, chave);
    // The loop below does not rewind, so it relies on AbreItens leaving this query on its first
    // row.
    data::Query& i = f.Q_Item_Nota;
    // One line above the first item, because the loop advances before it prints.
    p.linha = 32;
    p.itens = 0;
    QVariant tipoFrete;
    for (; !i.Eof(); i.Next()) {
        ++p.linha;
        ++p.itens;
        // Overwritten on every row, so the last item's freight type is the one that later selects
        // the freight record. Without items it stays an empty variant.
        tipoFrete = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        const int l = p.linha;
        // A row takes one of three shapes: a product with its full columns, a plain description
        // with a total if that is positive, or a body observation that may wrap, with the Suframa
        // discount beside it.
        if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            const double quantidade = Numero(i, "QUANTIDADE");
            const QString qtd = f.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), quantidade), 7);
            p.Imp(l, 1, f.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
            p.Imp(l, 11, Coluna(i, "DESCRICAO").left(40));
            // A zero quantity leaves this column blank, though column 97 may still show it.
            if (quantidade != 0) p.Imp(l, 60, qtd);
            const QString classe = Coluna(i, "CODIGO_CLASSIFICACAO").left(5);
            if (!classe.isEmpty()) p.Imp(l, 69, classe);
            p.Imp(l, 76, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
            p.Imp(l, 84, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
            // Without a billing unit this column shows the net weight; with one it repeats the
            // quantity.
            p.Imp(l, 97,
                  i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"))->IsNull()
                      ? formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 7)
                      : qtd);
            p.Imp(l, 113, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
            p.Imp(l, 135, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
            if (!suframa) p.Imp(l, 149, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS")));
        } else if (i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull()) {
            p.Imp(l, 11, Coluna(i, "DESCRICAO").left(50));
            const double total = Numero(i, "TOTAL_ITEM");
            if (total > 0) p.Imp(l, 135, f.RetRec(rtl::FormatFloat(kValor, total), 10));
        } else {
            p.ImprimeTextoComQuebras(Coluna(i, "OBSERVACAO_CORPO"), 11, true);
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            // Uses the current line rather than l, which still holds the row where the text began,
            // so that the discount follows a text that has wrapped.
            if (desconto != 0) p.Imp(p.linha, 135, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, desconto), 10));
        }
    }
    ++p.linha;

    saida::AbreObservacoes(f, chave);
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        p.ImprimeDadosAdicionais(Coluna(f.Q_Observacao, "OBSERVACAO"), 11, 143, true);
    if (p.itens < 19) ++p.linha;
    const double frete = Numero(n, "FRETE");
    if (frete > 0) {
        ++p.itens;
        p.Imp(p.linha, 11,
              QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                  rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
    }
    // Checked after the freight sentence because that raises the count too: 19 rows plus freight
    // pass, 20 rows plus freight are refused.
    if (p.itens > kLimiteItens) saida::RecusaItens(f);

    // The parameters are read twice further on, for the freight box and for the ICMS summary, so
    // they have to be reopened before both.
    saida::ReabreParametros(f);
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    // The freight box shows zero only if the parameter is 0 and the freight record is absent or of
    // a type other than 1. With the parameter at 1, or a record of type 1, the amount is printed.
    // The sentence among the items does not depend on this.
    const bool semFrete = f.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() != 1);
    // Unlike texto, this prints zero amounts as well, so the totals boxes are filled in.
    const auto valor = [&p, &n](int linha, int coluna, const char* campo) {
        p.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    valor(56, 19, "BASE_ICMS");
    valor(56, 50, "IMPOSTO_ICMS");
    valor(56, 85, "BASE_ICMS_SUBSTITUICAO");
    valor(56, 115, "IMPOSTO_ICMS_SUBSTITUICAO");
    valor(56, 145, "TOTAL_PRODUTOS");
    p.Imp(59, 19, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, frete));
    p.Imp(59, 50, QStringLiteral("0,00"));
    valor(59, 85, "DESPESAS_ACESSORIAS");
    valor(59, 115, "VALOR_TOTAL_IPI");
    valor(59, 145, "VALOR_TOTAL");
    texto(63, 2, "RAZAO_SOCIAL_TRANSPORTADORA");
    texto(63, 95, "TIPO_FRETE");
    texto(63, 100, "PLACA_VEICULO", QString(), comp12);
    texto(63, 126, "CGC_TRANSPORTADORA");
    texto(65, 2, "ENDERECO_TRANSPORTADORA");
    texto(65, 90, "CIDADE_TRANSPORTADORA");
    texto(65, 120, "UF_TRANSPORTADORA");
    texto(65, 126, "INSCRICAO_ESTADUAL_TRANSP");
    if (Numero(n, "QUANTIDADE_VOLUMES") != 0) texto(68, 11, "QUANTIDADE_VOLUMES");
    texto(68, 20, "ESPECIE_VOLUMES");
    texto(68, 51, "MARCA");
    texto(68, 120, "PESO_BRUTO", QStringLiteral("###.00"));
    texto(68, 146, "PESO_LIQUIDO", QStringLiteral("###.00"));
    p.Imp(70, 23, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));

    // The list row under the cursor gives the producer for every note of the run.
    const data::Query& lista = f.Q_Nota_Fiscal;
    if (!lista.FieldByName(QStringLiteral("SIF"))->IsNull())
        p.Imp(71, 2, QStringLiteral("MERCADORIA PRODUZIDA POR ") + saida::ProdutorNevasco(lista) + QStringLiteral(" SIF ") +
                         Coluna(lista, "SIF"));

    // Three cases: a Suframa note gets its registration line, a customer with a state gets the
    // summary and guideline prices, and a customer without a state gets neither.
    if (suframa) {
        p.Imp(73, 2, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
    } else if (!Coluna(n, "UF_CLIENTE").isEmpty()) {
        if (f.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
            p.linha = 71;
            data::Query& r = f.Q_Resumo;
            r.Close();
            r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
            r.Open();
            const QString mascara = QStringLiteral("#,###,##0.00");
            for (; !r.Eof(); r.Next()) {
                ++p.linha;
                p.Imp(p.linha, 81, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
                p.Imp(p.linha, 90, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "BASE_CALCULO")), 12));
                p.Imp(p.linha, 103, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
                p.Imp(p.linha, 128, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "IMPOSTO_DEBITADO")), 12));
                p.Imp(p.linha, 145, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
            }
        }
        data::Query tabela(&Data_Base());
        tabela.SQL().Add(QStringLiteral("SELECT ") + kTag + QStringLiteral(" C.tabela_pauta FROM velda.config_velda C"));
        tabela.Open();
        const QVariant pauta = tabela.Eof() ? QVariant() : tabela.FieldByName(QStringLiteral("tabela_pauta"))->Value();
        int bloco = 73, listados = 0, colCodigo = 2, colPreco = 11;
        bool titulo = false;
        // Second pass over the items, so their query must stay open after the rows are printed.
        // Rows without a product code have no guideline price and are skipped.
        for (i.First(); !i.Eof(); i.Next()) {
            if (i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) continue;
            data::Query& v = f.Q_VerificaPauta;
            v.Close();
            v.ParamByName(QStringLiteral("Sequencial_Produto"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
            v.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetValue(pauta);
            v.Open();
            // Listed only when the guideline price is strictly above the price charged: 10.00
            // against 9.50 is listed, 10.00 against 10.00 is not.
            if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO")) continue;
            ++listados;
            if (bloco >= 77 || listados > 12) continue;
            if (bloco == 73) {
                if (!titulo) p.Imp(72, 2, QStringLiteral("Pauta Fiscal:"));
                titulo = true;
                p.Imp(73, colCodigo, QStringLiteral("Produto   Valor Pauta"));
            }
            ++bloco;
            p.Imp(bloco, colCodigo, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
            p.Imp(bloco, colPreco, AlinhaDireita(rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(v, "PRECO")), 12));
            if (bloco + 1 > 77) {
                bloco = 73;
                colCodigo += 24;
                colPreco += 24;
            }
        }
    }

    // The fiscal-classification legend.
    data::Query classes(&Data_Base());
    // DISTINCT gives one entry for each pair of class and NCM code, however many items share it.
    classes.SQL().Add(QStringLiteral(" SELECT ") + kTag + QStringLiteral(" DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    for (const char* l : {"        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        classes.SQL().Add(QString::fromLatin1(l));
    classes.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    classes.Open();
    static const int kColunas[] = {84, 100, 116, 132};
    for (int k = 0; !classes.Eof() && k < 8; classes.Next(), ++k)
        p.Imp(77 + k / 4, kColunas[k % 4],
              Coluna(classes, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(classes, "Classificacao_Fiscal"));

    // The driver of the loading list.
    data::Query motorista(&Data_Base());
    motorista.SQL().Add(QStringLiteral(" SELECT ") + kTag + QStringLiteral(" R.SEQUENCIAL_ROMANEIO, "));
    for (const char* l : {"        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ", "   FROM VELDA_VEN.ROMANEIO R, ",
                          "        VELDA_RH.FUNCIONARIO F", "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                          "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "})
        motorista.SQL().Add(QString::fromLatin1(l));
    // A note without a loading list passes null, which matches no row in SQL, so the driver's line
    // is left out. The same happens when the list has no matching employee.
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    motorista.Open();
    if (!motorista.Eof()) p.Imp(78, 2, (QStringLiteral("Motorista: ") + Coluna(motorista, "NOME_MOTORISTA")).left(80));

    // The stub.
    p.Imp(86, 36, (QStringLiteral("Cliente: ") + Coluna(n, "NOME_CLIENTE")).left(60));
    p.Imp(86, 104, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));
}

}  // namespace

// Entry point for a run. The window is reached through a pointer to its pointer, which is passed
// on unchanged to the other two forms; both levels must be valid.
void ImprimeNotaSaidaNevasco(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    // The company of the list row under the cursor decides the form of the whole run.
    data::Query empresa(&Data_Base());
    empresa.SQL().Add(QStringLiteral("select /*PRG#6197*/ codigo_empresa from velda_mat.nota_saida "));
    empresa.SQL().Add(QStringLiteral(" where sequencial_nota_saida = :sequencial_nota_saida "));
    empresa.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(f.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    empresa.Open();
    // A note that is not found gives company 0 and so stays on this form.
    const int codigo = empresa.Eof() ? 0 : empresa.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
    empresa.Close();
    if (codigo == 4) {
        ImprimeNotaSaidaNevascoUlvena(endereco);
        // Abort raises the silent exception, which ends this function after the other form has
        // run. Without it the notes would go on to print here as well.
        rtl::Abort();
    }
    if (codigo == 5) {
        ImprimeNotaSaidaNevascoResqua(endereco);
        rtl::Abort();
    }

    formulario::TLayoutNota layout;
    // The height must agree with the fixed coordinates above, whose lowest line is 86.
    layout.pagina.linhas = 86;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    // The callback holds the window by reference, so the window has to outlive the whole run.
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { ImprimeNota(f, p); });
}
