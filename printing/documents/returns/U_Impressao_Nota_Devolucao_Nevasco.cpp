/*
 * Prints return notes on three layouts, each a table of positions that Membro turns into a
 * TMembroDevolucao for devolucao::ImprimeNotaDevolucao. A return takes one page with a line limit,
 * and its own observation, cut into pieces, follows the items and counts towards that limit. Two
 * entry points print a plant form directly. The other two read the company of the return on screen
 * and choose: one falls back to the plain form, the other knows only the plant forms and warns
 * when it has no company to go by.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Nevasco.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// Has to stay above kResqua, which copies it: variables at namespace scope are initialised in the
// order they are defined, so a later definition would be copied before it is constructed.
const QString kMarcaResqua = QStringLiteral("/*PRG#7920*/");

// Where one form prints; the plant forms share most of it, the plain form has its own.
struct TPosicoes {
    int linhas, colunas;
    int xx[2], numero[2];
    int natureza[2], codigoNatureza[2];
    // Only the plain form sets this, to print the operation description in comp17.
    bool naturezaComp17;
    int razao[2], cgc[2], emissao[2];
    int endereco[2], bairro[2], cep[2], entrada[2];
    int cidade[2], fone[2], uf[2], inscricao[2], hora[2];
    // The row before the item area: 20 in the Resqua table means the first item prints on row 21.
    int linhaAntesItens;
    // A classificacao of 0 leaves that field out; the remaining columns are used as they stand.
    int codigo, descricao, quantidade, classificacao, cst, unidade, peso, unitario, total, aliquota;
    // pedaco is the number of characters of one observation line. limite counts item rows and
    // observation lines but not the blank row between them, so linhaAntesItens + limite + 1 must
    // stay above totais1. Ulvena: 21 + 20 + 1 = 42, with the totals on row 43; Resqua: 20 + 17 + 1
    // = 38, with the totals on 39.
    int colunaTexto, colunaObservacao, pedaco, limite;
    int totais1, totais2, colTotais1[5], colTotais2[5];
    bool substituicao;  // the substitution amounts, else "0,00"
    int transp[2], tipoFrete[2], placa[2], cgcTransp[2];
    int enderecoTransp[2], cidadeTransp[2], ufTransp[2], inscricaoTransp[2];
    int volumes[2], especie[2], pesoBruto[2], pesoLiquido[2];
    int notas, ultimaNota, colunaNotas;
    int rodape[2];  // 0: no number at the foot
    QString marca;
    // Empty except for Resqua.
    QString begin;  // the write-back's first line
};

// Filled by position, so the order of the members of TPosicoes is the only thing that gives these
// numbers their meaning; insert a member there and all three tables need a value at the same
// place.
const TPosicoes kUlvena = {96, 150, {3, 100}, {3, 120}, {8, 5}, {8, 48}, false, {11, 5}, {11, 92}, {11, 123},
                           {13, 5}, {13, 81}, {13, 104}, {13, 123}, {15, 5}, {15, 61}, {15, 83}, {15, 92},
                           {15, 123}, 21, 6, 16, 68, 0, 78, 82, 91, 104, 122, 134, 16, 16, 122, 20, 43, 45,
                           {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126}, true, {48, 5}, {48, 89}, {48, 92},
                           {48, 120}, {50, 5}, {50, 74}, {50, 102}, {50, 120}, {52, 11}, {52, 32}, {52, 100},
                           {52, 120}, 55, 60, 5, {66, 118}, QString(), QString()};

// Boxes that share a row on Ulvena can differ by one here, as with the customer's name on row 10
// and its document on 11, so rows cannot be merged or derived from each other. The tag appears
// again inside the BEGIN text and has to be changed in both places.
const TPosicoes kResqua = {96, 150, {2, 85}, {2, 120}, {7, 5}, {7, 47}, false, {10, 5}, {11, 88}, {11, 123},
                           {12, 5}, {13, 81}, {13, 103}, {13, 123}, {14, 5}, {15, 61}, {15, 81}, {15, 92},
                           {15, 123}, 20, 6, 16, 72, 0, 83, 87, 91, 100, 118, 133, 16, 16, 122,
                           // The item area (rows 21 to 38) holds 17 lines and the blank row.
                           17, 39, 41, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126}, false, {44, 5}, {45, 89},
                           {45, 91}, {45, 120}, {46, 5}, {47, 74}, {47, 102}, {47, 120}, {48, 11}, {48, 32},
                           {49, 100}, {49, 120}, 51, 60, 5, {66, 118}, kMarcaResqua,
                           QStringLiteral(" BEGIN  /*PRG#7920*/")};

// The one table with a fiscal classification column (69) and without a number at the foot ({0,
// 0}).
const TPosicoes kPlano = {86, 160, {6, 116}, {4, 117}, {12, 1}, {12, 51}, true, {16, 1}, {16, 96}, {16, 140},
                          {19, 1}, {19, 83}, {19, 112}, {19, 140}, {21, 1}, {21, 61}, {21, 89}, {21, 96},
                          {21, 140}, 32, 1, 11, 60, 69, 76, 84, 97, 113, 135, 148, 8, 11, 141, 20, 56, 59,
                          {19, 50, 85, 115, 145}, {19, 54, 85, 115, 145}, true, {63, 2}, {63, 95}, {63, 100},
                          {63, 126}, {65, 2}, {65, 90}, {65, 120}, {65, 126}, {68, 11}, {68, 20}, {68, 120},
                          {68, 146}, 72, 78, 2, {0, 0}, QString(), QString()};

// Counting and printing both go through this function, so the number of lines reserved is the
// number printed. Reading the field directly in one of them would let the two drift apart.
QString Observacao(const data::Dataset& cab) {
    return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACOES"))->AsString()).trimmed();
}
// Division rounded up: with pieces of 122, a text of 122 characters gives 1, 123 gives 2 and an
// empty text 0. pedaco must be above zero.
int Pedacos(const QString& texto, int pedaco) { return int((texto.size() + pedaco - 1) / pedaco); }

Campo F(const int (&lc)[2], const char* origem, const QString& mascara = QString(), int corte = 0,
        textprint::TFonte estilo = {}) {
    return Fixo(lc[0], lc[1], QLatin1String(origem), mascara, corte, 0, estilo);
}

// HORA_ENTRADA at the end depends on horaEntrada being switched on when Membro prepares the header
// query.
std::vector<Campo> Cabecalho(const TPosicoes& p) {
    return {
        Literal(p.xx[0], p.xx[1], QStringLiteral("XX")),
        F(p.natureza, "DESCRICAO_NATUREZA_OPERACAO", QString(), 40,
          p.naturezaComp17 ? textprint::comp17 : textprint::TFonte{}),
        F(p.codigoNatureza, "CODIGO_NATUREZA_OPERACAO"),
        F(p.razao, "RAZAO_SOCIAL_CLIENTE"),
        devolucao::Documento(p.cgc[0], p.cgc[1], true),
        TextoDe(p.emissao[0], p.emissao[1], "DATA_EMISSAO"),
        F(p.endereco, "ENDERECO_CLIENTE"),
        F(p.bairro, "BAIRRO_CLIENTE"),
        F(p.cep, "CEP_CLIENTE"),
        TextoDe(p.entrada[0], p.entrada[1], "DATA_ENTRADA"),
        F(p.cidade, "CIDADE_CLIENTE"),
        F(p.fone, "FONE_CLIENTE"),
        F(p.uf, "UF_CLIENTE"),
        F(p.inscricao, "INSCRICAO_ESTADUAL_CLIENTE"),
        F(p.hora, "HORA_ENTRADA"),
    };
}

std::vector<Campo> Produto(const TPosicoes& p) {
    std::vector<Campo> c = {
        Corrente(p.codigo, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        Corrente(p.quantidade, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
        Corrente(p.cst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(p.unidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(p.peso, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 7),
        Corrente(p.unitario, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(p.total, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
        Corrente(p.aliquota, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
    // Appended last although its column lies between quantity and tax situation: the list order
    // does not follow the columns.
    if (p.classificacao > 0)
        c.push_back(Corrente(p.classificacao, QStringLiteral("CLASSIFICACAO_FISCAL"), QString(), 5));
    return c;
}

// Uses the description and total columns of the form's own table, so discounts stay aligned with
// the products when the table changes.
std::vector<Campo> Desconto(const TPosicoes& p) {
    return {
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(p.total, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           // Rows without a positive discount print only their description.
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

// The substitution amounts are read only when p.substituicao is set, the same flag with which
// Membro asks the header query for them; the two uses must stay tied to one value. Otherwise both
// boxes show a literal "0,00".
std::vector<Campo> Rodape(const TPosicoes& p) {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    const auto Z = [](int l, int c) { return Literal(l, c, QStringLiteral("0,00")); };
    std::vector<Campo> r = {
        V(p.totais1, p.colTotais1[0], "BASE_ICMS"),
        V(p.totais1, p.colTotais1[1], "IMPOSTO_ICMS"),
        p.substituicao ? V(p.totais1, p.colTotais1[2], "BASE_ICMS_SUBSTITUICAO") : Z(p.totais1, p.colTotais1[2]),
        p.substituicao ? V(p.totais1, p.colTotais1[3], "IMPOSTO_ICMS_SUBSTITUICAO")
                       : Z(p.totais1, p.colTotais1[3]),
        V(p.totais1, p.colTotais1[4], "TOTAL_PRODUTOS"),
        V(p.totais2, p.colTotais2[0], "FRETE"),
        Z(p.totais2, p.colTotais2[1]),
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
    return r;
}

// Ulvena's second list of the items, from row 72: the product rows only, discount rows left blank.
void SegundaLista(formulario::TFormularioNota& p, data::Dataset& cab) {
    static const std::vector<Campo> linha = {
        Corrente(9, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(17, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        Corrente(101, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 7),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(122, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
    };
    // Runs the item query a second time for the same return, independently of the dataset the
    // first list was printed from.
    data::Query q(&Data_Base(), QStringLiteral("Q_Item_Devolucao_Lista"));
    q.SQL().SetText(devolucao::SqlItensDescontos());
    q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsFloat());
    q.Open();
    // One less than the first row, because the loop advances before it prints.
    p.linha = 71;
    for (q.First(); !q.Eof(); q.Next()) {
        ++p.linha;
        // The row counter has already moved, so a row without a product code leaves a gap: with a
        // product, a discount and a product, the printed rows are 72 and 74. Twenty rows, the
        // form's limit, end at row 91 of the 96 on the page.
        if (!q.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) p.Campos(linha, q);
    }
}

// marca, substituicao, pedaco and the observation column are copied into locals because the
// lambdas are kept in the member and must not hold a reference to p.
devolucao::TMembroDevolucao Membro(const char* nome, const TPosicoes& p, bool segundaLista) {
    devolucao::TMembroDevolucao m;
    m.nome = QLatin1String(nome);
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Oito;
    m.pagina.linhas = p.linhas;
    m.pagina.colunas = p.colunas;
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    m.marcaPropriedade = p.marca;
    const QString marca = p.marca;
    const bool substituicao = p.substituicao;
    m.preparaCabecalho = [marca, substituicao](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma{true, true, false};
        forma.horaEntrada = true;
        forma.substituicao = substituicao;
        forma.marca = marca;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    m.preparaItens = [marca](data::Query& q) { q.SQL().SetText(devolucao::SqlItensDescontos(marca)); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoDevolucao;
    // Just this first line of the write-back is set here, and it is empty for the forms without a
    // tag.
    m.marcasGravacao.begin = p.begin;
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{p.numero[0], p.numero[1], textprint::expandido}};
    // Row 0 means no number at the foot, so numeroRodape keeps its default.
    if (p.rodape[0] > 0) m.numeroRodape = {{p.rodape[0], p.rodape[1], textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = p.limite;
    const int pedaco = p.pedaco;
    // Every row of the item query takes a line (a text row once), and so does each piece of the observation.
    m.contaLinhas = [pedaco](data::Dataset& itens, const data::Dataset& cab) {
        // Counts from the current row and leaves the dataset at its end, without rewinding. Five
        // item rows and an observation of 200 characters in pieces of 122 make 5 + 2 = 7 lines.
        int linhas = 0;
        for (; !itens.Eof(); itens.Next()) ++linhas;
        return linhas + Pedacos(Observacao(cab), pedaco);
    };
    m.cabecalho = Cabecalho(p);
    m.linhaAposCabecalho = p.linhaAntesItens;
    m.item = Produto(p);
    m.desconto = Desconto(p);
    m.colunaTexto = p.colunaTexto;
    const int coluna = p.colunaObservacao;
    m.aposItens = [pedaco, coluna](formulario::TFormularioNota& f, data::Dataset& cab) {
        ++f.linha;  // a blank row before the observation
        // For 200 characters the pieces are 0 to 121 and 122 to 199; mid() returns what is left
        // when the last one is short. An empty observation prints nothing, though the row counter
        // has still moved by one.
        const QString obs = Observacao(cab);
        for (int i = 0; i < Pedacos(obs, pedaco); ++i) {
            ++f.linha;
            f.Imp(f.linha, coluna, obs.mid(i * pedaco, pedaco));
        }
    };
    m.rodape = Rodape(p);
    m.notasReferenciadas = {p.notas, p.ultimaNota, p.colunaNotas, p.marca};
    // Only Ulvena asks for this, and it runs after the foot because its rows lie below it.
    if (segundaLista) m.aposRodape = SegundaLista;
    return m;
}

// Only the head of a statement, passed to EmpresaDaDevolucao; the two differ by the tag alone.
const QString kEmpresa = QStringLiteral(" SELECT codigo_empresa");
const QString kEmpresaContinuo = QStringLiteral(" SELECT /*PRG #7956*/ codigo_empresa");

}  // namespace

void ImprimeNotaDevolucaoNevascoUlvena(ui::Component* owner, textprint::TRDprint* rd) {
    // The member is built on the first call and shared by all later ones, including those that
    // arrive through the two choosing routines.
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoNevascoUlvena", kUlvena, true);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

void ImprimeNotaDevolucaoNevascoResqua(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoNevascoResqua", kResqua, false);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

// Companies other than 4 and 5 get the plain form.
void ImprimeNotaDevolucaoNevasco(ui::Component* owner, textprint::TRDprint* rd) {
    // The return the screen shows decides the form of the whole selection; a plant form ends the call.
    switch (devolucao::EmpresaDaDevolucao(devolucao::LeChamada(owner).devolucaoAtual, kEmpresa)) {
        case 4:
            ImprimeNotaDevolucaoNevascoUlvena(owner, rd);
            // Leaves by exception, which is why the cases have no break: the plant form has
            // already printed the selection, and going on would print it again on another form.
            rtl::Abort();
        case 5:
            ImprimeNotaDevolucaoNevascoResqua(owner, rd);
            rtl::Abort();
        default:
            break;
    }
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoNevasco", kPlano, false);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

// Finding the company is kept apart from printing: the try block covers only the lookup, so an
// error raised while a form prints does not bring up the warning below.
void ImprimeNotaDevolucaoNevascoContinuo(ui::Component* owner, textprint::TRDprint* rd) {
    int empresa = 0;
    try {
        const QVariant atual = devolucao::LeChamada(owner).devolucaoAtual;
        // This exception is caught by the handler just below, so an empty selection ends with the
        // same warning as a failed lookup.
        if (!atual.isValid() || atual.isNull()) rtl::Abort();
        empresa = devolucao::EmpresaDaDevolucao(atual, kEmpresaContinuo);
    } catch (...) {
        // Without the shown return's company no form can be chosen: nothing prints.
        ui::MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        // Needed after the message: without it the code would go on with empresa still 0 and print
        // the Resqua form.
        rtl::Abort();
    }
    // Every company but 4 takes the Resqua form here; the plain form is not among the choices,
    // unlike in ImprimeNotaDevolucaoNevasco.
    if (empresa == 4)
        ImprimeNotaDevolucaoNevascoUlvena(owner, rd);
    else
        ImprimeNotaDevolucaoNevascoResqua(owner, rd);
}
