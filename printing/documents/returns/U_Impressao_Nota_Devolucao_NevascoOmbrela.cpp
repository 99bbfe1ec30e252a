/*
 * Prints a Nevasco return note on one of two 88-line layouts that share their cells and differ in
 * positions. A static TPosicoes table holds each layout, and Membro turns it into the
 * TMembroDevolucao of cells, hooks and paging rules that devolucao::ImprimeNotaDevolucao works
 * through. An entry routine first runs Despacha, which looks up the company of the return; for 4
 * or 5 it prints on the plant's form and aborts, so the code after it serves the other companies.
 * The finished member is a function static reused by later calls, so nothing about a single return
 * may be stored in it.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_NevascoOmbrela.h"

#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Nevasco.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::TAlinhamento;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// Tag written into the SQL as a comment. The strings in marcasGravacao, and the one in Despacha,
// spell it out by hand, so a change here has to be repeated there.
const QString kMarca = QStringLiteral("/*PRG #7956*/");

// The two forms' positions: one column each of the layout table.
struct TPosicoes {
    // A pair is {row, column}. Both tables below fill the struct by position, so a member
    // inserted, removed or moved here shifts each value after it, and where the types still match
    // the compiler will not object.
    int xx[2], numero[2], numeroPe[2];
    int natureza[2];
    bool naturezaComp17;
    int codigoNatureza[2], razao[2], cgc[2], emissao[2], entrada[2], endereco[2], bairro[2], cep[2];
    int cidade[2], fone[2], uf[2], inscricao[2], hora[2];
    // These become linhaAposCabecalho and limitePagina: 27 + 24 and 26 + 25 both give 51, above
    // the first totals row, 53 or 52.
    int linhaAntesItens, limite;
    int codigo, descricao, quantidade, classificacao, cst, unidade, peso, unitario, total, aliquota;
    int colunaObservacao;
    // Two totals rows of five columns each, paired by index with the amounts Rodape prints.
    int totais1, colTotais1[5], totais2, colTotais2[5];
    int transp[2], tipoFrete[2], placa[2], cgcTransp[2];
    int enderecoTransp[2], cidadeTransp[2], ufTransp[2], inscricaoTransp[2];
    int volumes[2], especie[2], pesoBruto[2], pesoLiquido[2];
    int notas, ultimaNota;
    int numeroUltima[2];  // 0: none
    std::vector<std::pair<std::array<int, 2>, const char*>> asteriscos;
};

const TPosicoes& Ombrela() {
    static const TPosicoes p = {
        {3, 112}, {1, 147}, {81, 147}, {9, 2}, false, {9, 48}, {13, 3}, {13, 104}, {13, 150}, {16, 150},
        {16, 3}, {16, 90}, {16, 119}, {19, 3}, {19, 66}, {19, 95}, {19, 103}, {19, 150}, 27, 24,
        1, 10, 53, 64, 70, 75, 79, 88, 110, 132, 10,
        53, {18, 45, 80, 110, 145}, 56, {19, 45, 80, 110, 145},
        {60, 3}, {60, 92}, {60, 98}, {60, 133}, {62, 3}, {62, 80}, {62, 119}, {62, 133},
        {65, 11}, {65, 23}, {65, 117}, {65, 145}, 68, 77, {0, 0},
        {{{53, 18}, "********"}, {{53, 45}, "********"}, {{53, 80}, "********"}, {{53, 110}, "********"},
         {{53, 145}, "********"}, {{56, 19}, "********"}, {{56, 45}, "********"}, {{56, 80}, "********"},
         {{56, 110}, "********"}, {{56, 145}, "********"}, {{60, 2}, "********"}, {{60, 98}, "********"},
         {{60, 133}, "********"}, {{62, 3}, "********"}, {{62, 80}, "********"}, {{62, 133}, "********"},
         {{65, 5}, "********"}, {{65, 23}, "********"}, {{65, 117}, "********"}, {{65, 145}, "********"},
         {{60, 92}, "*"}, {{62, 119}, "**"}}};
    return p;
}

const TPosicoes& Borvala() {
    // Borvala differs from Ombrela in more than positions: the nature prints in comp17, the
    // volumes and species cells get five asterisks instead of eight, and a third number stands at
    // row 69, column 108.
    static const TPosicoes p = {
        {2, 115}, {3, 147}, {83, 147}, {9, 3}, true, {9, 55}, {12, 3}, {12, 104}, {12, 150}, {14, 150},
        {14, 3}, {14, 90}, {14, 119}, {16, 3}, {16, 64}, {16, 93}, {16, 103}, {16, 150}, 26, 25,
        2, 14, 61, 71, 79, 89, 100, 120, 140, 153, 11,
        52, {19, 50, 85, 115, 145}, 54, {19, 50, 85, 115, 145},
        {58, 3}, {58, 99}, {58, 107}, {58, 133}, {60, 3}, {60, 96}, {60, 126}, {60, 133},
        {62, 11}, {62, 23}, {62, 125}, {62, 149}, 64, 77, {69, 108},
        {{{52, 19}, "********"}, {{52, 50}, "********"}, {{52, 85}, "********"}, {{52, 115}, "********"},
         {{52, 145}, "********"}, {{54, 19}, "********"}, {{54, 50}, "********"}, {{54, 85}, "********"},
         {{54, 115}, "********"}, {{54, 145}, "********"}, {{58, 3}, "********"}, {{58, 107}, "********"},
         {{58, 133}, "********"}, {{60, 3}, "********"}, {{60, 96}, "********"}, {{60, 133}, "********"},
         {{62, 125}, "********"}, {{62, 149}, "********"}, {{58, 99}, "*"}, {{60, 126}, "**"},
         {{62, 11}, "*****"}, {{62, 23}, "*****"}}};
    return p;
}

// The reference to int[2] makes the compiler refuse a plain pointer or an array of another length.
Campo F(const int (&lc)[2], const char* origem, const QString& mascara = QString(), int corte = 0,
        textprint::TFonte estilo = {}) {
    return Fixo(lc[0], lc[1], QLatin1String(origem), mascara, corte, 0, estilo);
}
// The number is padded on the left to largura, so it ends at coluna + largura - 1: Ombrela's
// quantity starts at 53 with width 8 and ends at 60.
Campo D(int coluna, const char* origem, const char* mascara, int largura) {
    return formulario::Alinhado(Corrente(coluna, QLatin1String(origem), QLatin1String(mascara)),
                                TAlinhamento::AlinhaDireita, largura);
}

std::vector<Campo> Cabecalho(const TPosicoes& p) {
    return {
        Literal(p.xx[0], p.xx[1], QStringLiteral("XX")),
        F(p.natureza, "DESCRICAO_NATUREZA_OPERACAO", QString(), 40,
          p.naturezaComp17 ? textprint::comp17 : textprint::comp20),
        F(p.codigoNatureza, "CODIGO_NATUREZA_OPERACAO"),
        F(p.razao, "RAZAO_SOCIAL_CLIENTE"),
        devolucao::Documento(p.cgc[0], p.cgc[1], true),
        TextoDe(p.emissao[0], p.emissao[1], "DATA_EMISSAO"),
        TextoDe(p.entrada[0], p.entrada[1], "DATA_ENTRADA"),
        F(p.endereco, "ENDERECO_CLIENTE"),
        F(p.bairro, "BAIRRO_CLIENTE"),
        F(p.cep, "CEP_CLIENTE"),
        F(p.cidade, "CIDADE_CLIENTE"),
        F(p.fone, "FONE_CLIENTE"),
        F(p.uf, "UF_CLIENTE"),
        F(p.inscricao, "INSCRICAO_ESTADUAL_CLIENTE"),
        F(p.hora, "HORA_ENTRADA"),
    };
}

// The description is cut to stay off the quantity: 40 characters from column 10 end at 49, before
// 53, in Ombrela, and from 14 end at 53, before 61, in Borvala.
std::vector<Campo> Produto(const TPosicoes& p) {
    return {
        D(p.codigo, "CODIGO_PRODUTO", "#######", 7),
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        D(p.quantidade, "QUANTIDADE", "00#.###", 8),
        Corrente(p.classificacao, QStringLiteral("CLASSIFICACAO_FISCAL"), QString(), 5),
        Corrente(p.cst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(p.unidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        D(p.peso, "PESO", "#,###,###.000", 10),
        D(p.unitario, "VALOR_UNITARIO", "###,###,##0.00", 10),
        D(p.total, "VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10),
        Corrente(p.aliquota, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

std::vector<Campo> Desconto(const TPosicoes& p) {
    return {
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(135, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           // A row without a positive discount keeps its description and leaves
                           // the amount blank instead of printing a zero.
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

std::vector<Campo> Rodape(const TPosicoes& p) {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    return {
        V(p.totais1, p.colTotais1[0], "BASE_ICMS"),
        V(p.totais1, p.colTotais1[1], "IMPOSTO_ICMS"),
        V(p.totais1, p.colTotais1[2], "BASE_ICMS_SUBSTITUICAO"),
        V(p.totais1, p.colTotais1[3], "IMPOSTO_ICMS_SUBSTITUICAO"),
        V(p.totais1, p.colTotais1[4], "TOTAL_PRODUTOS"),
        V(p.totais2, p.colTotais2[0], "FRETE"),
        Literal(p.totais2, p.colTotais2[1], QStringLiteral("0,00")),
        V(p.totais2, p.colTotais2[2], "DESPESAS_ACESSORIAS"),
        V(p.totais2, p.colTotais2[3], "VALOR_TOTAL_IPI"),
        V(p.totais2, p.colTotais2[4], "VALOR_TOTAL"),
        F(p.transp, "RAZAO_SOCIAL_TRANSPORTADORA"),
        F(p.tipoFrete, "TIPO_FRETE"),
        F(p.placa, "PLACA_VEICULO", QString(), 0, textprint::comp12),
        F(p.cgcTransp, "CGC_TRANSPORTADORA"),
        F(p.enderecoTransp, "ENDERECO_TRANSPORTADORA"),
        F(p.cidadeTransp, "CIDADE_TRANSPORTADORA"),
        F(p.ufTransp, "UF_TRANSPORTADORA"),
        F(p.inscricaoTransp, "INSCRICAO_ESTADUAL_TRANSP"),
        F(p.volumes, "QUANTIDADE_VOLUMES"),
        F(p.especie, "ESPECIE_VOLUMES"),
        devolucao::Numero(p.pesoBruto[0], p.pesoBruto[1], "PESO_BRUTO", "#,##0.000", 9),
        devolucao::Numero(p.pesoLiquido[0], p.pesoLiquido[1], "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

devolucao::TMembroDevolucao Membro(const char* nome, const TPosicoes& p) {
    devolucao::TMembroDevolucao m;
    m.nome = QLatin1String(nome);
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Oito;
    m.pagina.linhas = 88;
    m.pagina.colunas = 165;
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    // This layout has cells for HORA_ENTRADA and the two SUBSTITUICAO amounts, which go with the
    // two extra switches; switches and cells have to change together.
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma{true, true, false};
        forma.horaEntrada = true;
        forma.substituicao = true;
        forma.marca = kMarca;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    m.preparaItens = [](data::Query& q) {
        // The query becomes an inline view, so COUNT(1) Over() can put the number of all rows on
        // each row, known from the first fetch. Equal descriptions are then ordered by returned
        // note.
        q.SQL().SetText(QStringLiteral("SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(") +
                        devolucao::SqlItensDescontos(QString(), false) +
                        QStringLiteral(") I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA"));
    };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoDevolucao;
    m.marcasGravacao = {QStringLiteral(" BEGIN /*PRG #7956*/ "),
                        QStringLiteral("  UPDATE /*PRG #7956*/ VELDA_VEN.DEVOLUCAO_CLIENTE  "),
                        QStringLiteral(" UPDATE /*PRG #7956*/ VELDA_MAT.NOTA_SAIDA_SEQUENCIA ")};
    // Pads to six digits, so 123 prints as 000123; a longer number is printed whole.
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    // Both numbers on every sheet; Borvala's third one on the last.
    m.numeroCabecalho = {{p.numero[0], p.numero[1], textprint::expandido},
                         {p.numeroPe[0], p.numeroPe[1], textprint::expandido}};
    // Row 0 in the table means the layout has no third number, so Ombrela's {0, 0} leaves
    // numeroRodape untouched.
    if (p.numeroUltima[0] > 0) m.numeroRodape = {{p.numeroUltima[0], p.numeroUltima[1], {}}};
    m.paginacao = devolucao::TPaginacao::Antecipada;
    m.limitePagina = p.limite;
    m.colunaObservacaoFinal = p.colunaObservacao;
    m.pedacoObservacaoFinal = 141;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....           ");
    m.deTransporte = QStringLiteral("DE TRANSPORTE....           ");
    m.mascaraATransportar = m.mascaraDeTransporte = QStringLiteral("##,###,##0.00");
    m.colunaTransporte = 10;
    // The asterisks stand at the places of the totals, carrier and volume cells, so a sheet that
    // goes on shows no figures there.
    for (const auto& [lc, texto] : p.asteriscos) m.continuacao.push_back(Literal(lc[0], lc[1], QLatin1String(texto)));
    m.cabecalho = Cabecalho(p);
    m.linhaAposCabecalho = p.linhaAntesItens;
    m.item = Produto(p);
    m.desconto = Desconto(p);
    m.colunaTexto = 8;
    m.rodape = Rodape(p);
    m.notasReferenciadas = {p.notas, p.ultimaNota, 3, kMarca};
    return m;
}

// The plant forms take the whole call for a return of company 4 or 5; a lookup that fails prints here.
void Despacha(ui::Component* owner, textprint::TRDprint* rd) {
    // Stays 0 when the lookup fails, and 0 matches no plant, so the call goes on to the caller's
    // own form.
    int empresa = 0;
    try {
        const QVariant atual = devolucao::LeChamada(owner).devolucaoAtual;
        // This Abort is caught a few lines below and ends in the warning, just as an exception
        // from the lookup does.
        if (!atual.isValid() || atual.isNull()) rtl::Abort();
        empresa = devolucao::EmpresaDaDevolucao(atual, QStringLiteral(" SELECT /*PRG #7956*/ codigo_empresa"));
    } catch (...) {
        ui::MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        empresa = 0;
    }
    // The aborts stand outside the try, so they leave this routine and the entry routine that
    // called it; without them the same return would print a second time on the other form.
    if (empresa == 4) {
        ImprimeNotaDevolucaoNevascoUlvena(owner, rd);
        rtl::Abort();
    }
    if (empresa == 5) {
        ImprimeNotaDevolucaoNevascoResqua(owner, rd);
        rtl::Abort();
    }
}

}  // namespace

// Despacha has to come first: for a plant's return it does not come back, and the member is then
// not even built.
void ImprimeNotaDevolucaoNevascoOmbrela(ui::Component* owner, textprint::TRDprint* rd) {
    Despacha(owner, rd);
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoNevascoOmbrela", Ombrela());
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

// Each routine has its own static, since a shared one would keep the layout of whichever ran
// first.
void ImprimeNotaDevolucaoNevascoBorvala(ui::Component* owner, textprint::TRDprint* rd) {
    Despacha(owner, rd);
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoNevascoBorvala", Borvala());
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
