/*
 * Describes one return-note form as data and hands it to devolucao::ImprimeNotaDevolucao, which
 * runs the job. Membro gathers the page size, the queries, the sheet limits and the field tables
 * in a single TMembroDevolucao. The head and foot tables place each text by row and column, while
 * item fields carry only a column because their row moves. The lambdas receive the query or the
 * dataset of the job at hand, so the member holds nothing about a particular return and is built
 * once and reused. MarcaImpressa is the writing step and commits its own update.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Galvene.h"

#include <QDateTime>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::Numero;
using devolucao::TextoDe;
using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

// The zeros of the mask are digits that print even when the value lacks them and the # places drop
// out, so half a unit keeps its leading zero and two decimals.
const char* const kValor = "###,###,##0.00";

QString Texto(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsString();
}

// The returned items with the product's IPI rate and its fiscal classification's code.
QString SqlItens() {
    // The (+) is Oracle's outer join: a product without a fiscal classification still comes back,
    // with that code null. The other joins are inner, so an item needs an ITEM_GRUPO_ICMS row for
    // its product's group, the customer's region and the outgoing note's category, or it drops out
    // of the result. VALOR_TOTAL_PRODUTO is plain quantity times unit price; DESCONTO is not taken
    // off in it. The ID_DEVOLUCAO_CLIENTE parameter has to be bound elsewhere, since the hook that
    // uses this text only sets it.
    return QStringLiteral(
        "SELECT DEVOLUCAO_CLIENTE_ITEM.*, \n"
        "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, \n"
        "       PRODUTO.CODIGO_PRODUTO, \n"
        "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, \n"
        "       PRODUTO.CODIGO_UNIDADE_MEDIDA, \n"
        "       PRODUTO.ALIQUOTA_IPI, \n"
        "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, \n"
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
        "       ITEM_GRUPO_ICMS.OBSERVACAO, \n"
        "       PRODUTO.EMBALAGEM, \n"
        "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
        "       NOTA_SAIDA.NOTA_SAIDA \n"
        "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
        "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
        "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_MAT.NOTA_SAIDA, \n"
        "       VELDA_FIS.CLASSIFICACAO_FISCAL \n"
        " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
        "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
        "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
        "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL \n"
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
        "   AND ESTADO.UF = CLIENTE.UF \n"
        "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
        "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
        " ORDER BY PRODUTO.CODIGO_PRODUTO");
}

// Builds both heads from one common list, so a field moved there moves on every sheet. Only the
// postal code and the hour depend on continuacao, and they are appended after the list.
std::vector<Campo> Cabecalho(bool continuacao) {
    std::vector<Campo> t = {
        Literal(2, 109, QStringLiteral("X")),
        Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 25),
        Fixo(7, 47, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(10, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(10, 90, true),
        TextoDe(10, 125, "DATA_EMISSAO"),
        Fixo(12, 2, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(12, 65, QStringLiteral("BAIRRO_CLIENTE")),
        TextoDe(12, 125, "DATA_ENTRADA", 1, 10),
        Fixo(14, 2, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(14, 84, QStringLiteral("UF_CLIENTE")),
        Fixo(14, 90, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
    if (continuacao) {
        // Splits the stored text after five characters: 01310100 prints as 01310-100. It counts on
        // eight digits without a hyphen, and an empty field prints a lone hyphen.
        t.push_back(Calculado(12, 104, [](const data::Dataset& d) {
            const QString cep = Texto(d, "CEP_CLIENTE");
            return cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3);
        }));
        t.push_back(TextoDe(14, 126, "DATA_ENTRADA", 11, 8));
    } else {
        // The first head prints the postal code as it is stored, at the same place as the split
        // one.
        t.push_back(Fixo(12, 104, QStringLiteral("CEP_CLIENTE")));
        // The time the note is printed, on the workstation's clock.
        t.push_back(Calculado(14, 126, [](const data::Dataset&) {
            // The clock is read inside the lambda, when the field is evaluated. Read in Cabecalho
            // itself, the hour would freeze at the first job, because the member is static.
            // RelogioLocal is used when it is set, otherwise rtl::Now().
            const QDateTime agora = RelogioLocal ? RelogioLocal() : rtl::Now();
            return agora.toString(QStringLiteral("hh:mm:ss"));
        }));
    }
    return t;
}

// A numeric column of the item row. The row goes in as 0 because an item has no fixed one;
// corrente marks the field as belonging to the current line, as Corrente does for the text
// columns.
Campo Item(int coluna, const char* origem, const char* mascara, int largura) {
    Campo c = Numero(0, coluna, origem, mascara, largura);
    c.corrente = true;
    return c;
}

std::vector<Campo> Produto() {
    // Right-aligned in 8 columns from column 1, the code ends at column 8 whatever its length, and
    // column 9 stays blank before the description at 10.
    Campo codigo = Corrente(1, QStringLiteral("CODIGO_PRODUTO"));
    codigo = formulario::Alinhado(codigo, formulario::TAlinhamento::AlinhaDireita, 8);
    return {
        codigo,
        Corrente(10, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 50),
        Corrente(62, QStringLiteral("CODIGO_CLASSIFICACAO")),
        Corrente(67, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(74, QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
        Item(84, "QUANTIDADE", "##0.000#", 10),
        Item(95, "VALOR_UNITARIO", kValor, 10),
        Item(115, "VALOR_TOTAL_PRODUTO", kValor, 11),
        devolucao::Aliquota(132, "ALIQUOTA_ICMS", "###%", 5),
    };
}

// Filler for the foot of a sheet without totals. The rows, 42 to 51, are those Rodape uses for
// totals, carrier and weights, so moving a box there means moving its stars here too.
std::vector<Campo> Continuacao() {
    std::vector<Campo> t;
    // Prints n asterisks from column c of row l.
    const auto L = [&t](int l, int c, int n) { t.push_back(Literal(l, c, QString(n, QLatin1Char('*')))); };
    // The stars sit inside the value boxes rather than at their start: the box of BASE_ICMS covers
    // columns 10 to 24 and its stars 14 to 19. Rows 42 and 44 share the same five columns.
    for (int c : {14, 40, 63, 93, 123}) {
        L(42, c, 6);
        L(44, c, 6);
    }
    L(47, 6, 16);
    L(47, 82, 3);
    L(47, 87, 8);
    L(47, 102, 3);
    L(47, 114, 8);
    L(49, 6, 16);
    L(49, 65, 16);
    L(49, 102, 3);
    L(49, 114, 9);
    L(51, 6, 3);
    L(51, 28, 5);
    L(51, 103, 7);
    L(51, 127, 7);
    return t;
}

std::vector<Campo> Rodape() {
    // The observation is cut into three pieces of 80 characters starting at 1, 81 and 161, so
    // nothing past character 240 prints here. The 0,00 entries are fixed text and read no field.
    // The number of volumes is absent from row 51 because Volumes prints it.
    return {
        devolucao::TrechoUmaLinha(36, 30, "OBSERVACAO", 1, 80),
        devolucao::TrechoUmaLinha(37, 30, "OBSERVACAO", 81, 80),
        devolucao::TrechoUmaLinha(38, 30, "OBSERVACAO", 161, 80),
        Numero(42, 10, "BASE_ICMS", kValor, 15),
        Numero(42, 35, "IMPOSTO_ICMS", kValor, 15),
        Literal(42, 72, QStringLiteral("0,00")),
        Literal(42, 99, QStringLiteral("0,00")),
        Numero(42, 114, "TOTAL_PRODUTOS", kValor, 21),
        Numero(44, 10, "FRETE", kValor, 15),
        Literal(44, 72, QStringLiteral("0,00")),
        Numero(44, 91, "VALOR_TOTAL_IPI", kValor, 15),
        Numero(44, 114, "VALOR_TOTAL", kValor, 21),
        Fixo(47, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(47, 81, QStringLiteral("TIPO_FRETE")),
        Fixo(47, 85, QStringLiteral("PLACA_VEICULO")),
        Fixo(47, 107, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(49, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(49, 64, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(49, 101, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(49, 107, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(51, 21, QStringLiteral("ESPECIE_VOLUMES")),
        Numero(51, 103, "PESO_BRUTO", "#,##0.000", 9),
        Numero(51, 126, "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

// The volumes of the outgoing notes the return refers to, at the foot.
void Volumes(formulario::TFormularioNota& f, data::Dataset& cab) { f.Imp(51, 4, devolucao::VolumesDasNotas(cab)); }

// Marked printed by itself, outside any transaction of the caller: no number is stored.
void MarcaImpressa(data::Database& db, const data::Dataset& cab, double) {
    // The number passed as the last argument is ignored, so only situacao changes. Running it
    // again on the same return writes the same value.
    data::Query q(&db, QStringLiteral("Q_Situacao"));
    q.SQL().SetText(QStringLiteral("UPDATE velda_ven.devolucao_cliente \n"
                                   "   SET situacao = 'I' \n"
                                   " WHERE id_devolucao_cliente = :id_devolucao_cliente "));
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsFloat());
    q.ExecSQL();
    // The update becomes permanent here, without waiting for a later commit.
    db.CommitAtOnce();
}

devolucao::TMembroDevolucao Membro() {
    // Fields not assigned below keep the defaults of TMembroDevolucao.
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoGalvene");
    m.pagina.fonte = textprint::S12cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 140;
    m.consultaPropriedade = true;
    // The returns of key 0 with the customer's address, or the rural property's when the screen chose
    // one that exists.
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) { devolucao::PreparaCabecalhoCliente(q, c); };
    // The text is built once and captured by value, so the lambda keeps its own copy after this
    // function returns.
    const QString itens = SqlItens();
    m.preparaItens = [itens](data::Query& q) { q.SQL().SetText(itens); };
    // The incoming note's number whatever the form-control switch says.
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    // Works together with gravacao on the next line: the return is set to 'I' only when its
    // incoming note is not cancelled.
    m.guarda = devolucao::TGuardaGravacao::NotaNaoCancelada;
    m.gravacao = MarcaImpressa;
    m.textoNumero = [](double n) {
        // The conversion drops any fraction, and the last six digits are kept: 1234567 prints as
        // 234567. Shorter numbers are not padded, so 42 stays 42.
        const QString d = QString::number(qlonglong(n));
        return d.size() > 6 ? d.right(6) : d;
    };
    m.numeroCabecalho = {{3, 124, {}}};
    m.numeroRodape = {{63, 124, {}}};
    m.numeroUltimaFolha = {{62, 124, {}}};

    m.paginacao = devolucao::TPaginacao::Continua;
    // Eighteen rows counted from row 20, set in linhaAposCabecalho, reach into the observation's
    // rows, so this limit alone does not protect the foot; primeiraLinhaRodape has to agree with
    // it.
    m.capacidade = 18;
    m.divisor = 18;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....    ");
    m.mascaraATransportar = QStringLiteral("##,###,##0.00");
    m.deTransporte = QStringLiteral("DE TRANSPORTE .....  ");
    m.mascaraDeTransporte = QStringLiteral("###,###,##0.00");
    // The two carry lines start at different columns: the amount carried forward at 28, the one
    // brought onto the next sheet at 10.
    m.colunaTransporte = 28;
    m.colunaDeTransporte = 10;
    m.continuacao = Continuacao();
    // Item lines never run over the return observation (rows 36 to 38) nor the totals.
    m.primeiraLinhaRodape = [](const data::Dataset& cab) {
        // An empty observation frees its rows, and the foot then begins with the totals at row 42.
        // With text it begins at 36, the first row of the observation in Rodape. Both numbers must
        // follow any move of those rows.
        return TextoEmUmaLinha(Texto(cab, "OBSERVACAO")).isEmpty() ? 42 : 36;
    };
    m.cabecalho = Cabecalho(false);
    m.cabecalhoContinuacao = Cabecalho(true);
    m.linhaAposCabecalho = 20;
    m.item = Produto();
    m.colunaObservacaoItem = 15;
    m.corteObservacaoItem = 80;
    m.rodape = Rodape();
    // Runs after the foot and fills the one box of row 51 that needs a calculation over the
    // outgoing notes instead of a field of the header.
    m.aposRodape = Volumes;
    m.notasReferenciadas = {53, 57, 23, QString()};
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoGalvene(ui::Component* owner, textprint::TRDprint* rd) {
    // Built at the first call and shared by every later one, so anything that varies between jobs
    // must stay inside the lambdas.
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
