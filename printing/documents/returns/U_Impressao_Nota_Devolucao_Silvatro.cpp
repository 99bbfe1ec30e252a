/*
 * Prints Silvatro's return note, over further sheets when the items need them, and records the
 * result. Membro wires the hooks that devolucao::ImprimeNotaDevolucao calls. VinculaItens puts the
 * return's rural property into a shared TEstado that the header's address cells read, so it has to
 * run before the header prints. PesoLinha and ImprimeLinha are a pair: the first predicts the rows
 * an item takes and the second prints it, so paging holds only while both follow the same rules.
 * ProximoNumero supplies the note number, and AposPaginas writes it to the lots' stock entries and
 * commits.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Silvatro.h"

#include <array>
#include <memory>
#include <optional>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::Numero;
using devolucao::TextoDe;
using formulario::Calculado;
using formulario::Campo;
using formulario::Fixo;
using formulario::Literal;

namespace {

const char* const kValor = "###,###,##0.00";
// Some statements take the tag from here and others spell it out, so a change means going through
// the SQL below as well.
const char* const kMarca = "/*PRG #6470*/";

QString Texto(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsString();
}
bool Nulo(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->IsNull();
}

// What the form keeps of the return being printed: the rural property of its first referenced note
// (endereco, bairro, cidade, cep, uf, inscricao_produtor) and whether the row before was a text row.
struct TEstado {
    // Endereco reads this by index, so the order is binding. Empty means that no property was
    // found and the customer's own address prints.
    std::optional<std::array<QString, 6>> propriedade;
    // Carried from one PesoLinha call to the next, which is why rows have to be weighed in order.
    bool textoAnterior = false;
};

// The issuing firm's fixed texts, kept by the installation.
QString Registro() {
    // The cells call this from a lambda while printing, so the setting is looked up then and not
    // when the static member is built.
    return LeConfiguracaoInstalacao("CORVANA_SILVATRO_REGISTRO", QStringLiteral("Silvatro"), QStringLiteral("Registro"));
}
QString LocalDevolucao() {
    return LeConfiguracaoInstalacao("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", QStringLiteral("Silvatro"),
                                    QStringLiteral("LocalDevolucaoEmbalagem"));
}
QString TelefoneAgendamento() {
    return LeConfiguracaoInstalacao("CORVANA_SILVATRO_TELEFONEAGENDAMENTO", QStringLiteral("Silvatro"),
                                    QStringLiteral("TelefoneAgendamento"));
}

// Products (with their observation and lots), the ICMS groups' observations and the referenced notes'
// line, in that order.
QString SqlItens() {
    // Shared by the product branch and the ICMS observation branch, so both work on the same
    // tables; LINHA is added only to the first, which prints its description.
    const QString tabelas = QStringLiteral(
        "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
        "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
        "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_MAT.NOTA_SAIDA, \n"
        "       VELDA_VEN.PRODUTO PRODUTO_P, VELDA_MAT.MATERIAL, VELDA_MAT.FAMILIA, VELDA_MAT.GRUPO, \n"
        "       VELDA_FIS.CLASSIFICACAO_FISCAL");
    // PRODUTO_P is the product of the same material in the material's own unit with a box quantity
    // of 1; classification and ICMS group come from it, not from the product returned. There has
    // to be one such product per material, since a second would repeat the item. The (+) keeps
    // products without a fiscal classification. The ICMS item is picked by the region of the
    // customer's state and the order category of the outgoing note.
    const QString juncoes = QStringLiteral(
        " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
        "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
        "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
        "   AND MATERIAL.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL \n"
        "   AND PRODUTO_P.CODIGO_MATERIAL = MATERIAL.CODIGO_MATERIAL \n"
        "   AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA = MATERIAL.UNIDADE_MEDIDA \n"
        "   AND PRODUTO_P.QUANTIDADE_CAIXA = 1 \n"
        "   AND FAMILIA.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA \n"
        "   AND GRUPO.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA \n"
        "   AND GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO \n"
        "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO_P.ID_CLASSIFICACAO_FISCAL \n"
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
        "   AND ESTADO.UF = CLIENTE.UF \n"
        "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO_P.SEQUENCIAL_GRUPO_ICMS \n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
        "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n");
    // The three branches must list the same 13 columns in the same order, as UNION ALL matches
    // them by position. OBSERVACAO is null for products and filled for texts, which is how
    // PesoLinha and ImprimeLinha tell the rows apart. Product observation and lots are cut at 85
    // characters, so they take at most two printed lines. DISTINCT gives a group's observation
    // once, however many products share it.
    return QStringLiteral(
               "SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, \n"
               "       PRODUTO.CODIGO_PRODUTO, \n"
               "       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO, \n"
               "       PRODUTO.CODIGO_UNIDADE_MEDIDA, \n"
               "       PRODUTO.ALIQUOTA_IPI, \n"
               "       SUBSTR(PRODUTO.OBSERVACAO || DECODE(VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE("
               "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM), NULL, NULL, '     Lotes: ' || "
               "VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM)),1,85) "
               "OBSERVACAO_PRODUTO, \n"
               "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, \n"
               "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
               "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
               "       NOTA_SAIDA.NOTA_SAIDA, \n"
               "       NULL OBSERVACAO \n") +
           tabelas + QStringLiteral(", VELDA_VEN.LINHA \n") + juncoes +
           QStringLiteral("   AND LINHA.SEQUENCIAL_LINHA = PRODUTO.SEQUENCIAL_LINHA \n"
                          "UNION ALL \n"
                          "SELECT DISTINCT 0 QUANTIDADE, 0 VALOR_UNITARIO, 0 VALOR_TOTAL_PRODUTO, NULL CODIGO_PRODUTO, \n"
                          "       NULL DESCRICAO_PRODUTO, NULL CODIGO_UNIDADE_MEDIDA, 0 ALIQUOTA_IPI, NULL OBSERVACAO_PRODUTO, \n"
                          "       NULL CODIGO_CLASSIFICACAO, NULL CODIGO_SITUACAO_TRIBUTARIA, 0 ALIQUOTA_ICMS, 0 NOTA_SAIDA, \n"
                          "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO \n") +
           tabelas + QStringLiteral(" \n") + juncoes +
           QStringLiteral("   AND ITEM_GRUPO_ICMS.OBSERVACAO                       IS NOT NULL \n"
                          "UNION ALL \n"
                          "SELECT 0 QUANTIDADE, 0 VALOR_UNITARIO, 0 VALOR_TOTAL_PRODUTO, NULL CODIGO_PRODUTO, \n"
                          "       NULL DESCRICAO_PRODUTO, NULL CODIGO_UNIDADE_MEDIDA, 0 ALIQUOTA_IPI, NULL OBSERVACAO_PRODUTO, \n"
                          "       NULL CODIGO_CLASSIFICACAO, NULL CODIGO_SITUACAO_TRIBUTARIA, 0 ALIQUOTA_ICMS, 0 NOTA_SAIDA, \n"
                          "       :NOTAS_REFERENCIADAS OBSERVACAO \n"
                          "  FROM DUAL ");
}

// The referenced notes' line of the return, and the rural property of its first referenced note.
void VinculaItens(const std::shared_ptr<TEstado>& estado, data::Query& itens, const data::Dataset& cab) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Notas_Referenciadas"));
    // The ORDER BY decides which note counts as the first: the one that sorts lowest by number.
    q.SQL().SetText(QStringLiteral(" SELECT /*PRG #6470*/ NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL \n"
                                   "  FROM VELDA_MAT.NOTA_SAIDA NS,\n"
                                   "       VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                                   " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                                   "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
                                   " ORDER BY NS.NOTA_SAIDA "));
    q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsFloat());
    q.Open();
    q.First();
    // Notes 120 and 135 give "DEVOLUCAO REFERENTE NF(s): 120/135"; without notes the heading
    // stands alone.
    QString texto = QStringLiteral("DEVOLUCAO REFERENTE NF(s): ");
    QVariant propriedade;
    for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
        // Only the first note's property counts; one on a later note is ignored even when the
        // first has none.
        if (primeira)
            propriedade = q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value();
        else
            texto += QLatin1Char('/');
        texto += Texto(q, "NOTA_SAIDA");
    }
    q.Close();
    // Has to be bound before the item query opens, as its third branch selects this parameter as a
    // row.
    itens.ParamByName(QStringLiteral("NOTAS_REFERENCIADAS"))->SetAsString(texto);

    // The state outlives the return because the member is static. It is cleared before the early
    // exits below, or a return without a property would print the address of the one before.
    estado->propriedade.reset();
    estado->textoAnterior = false;
    if (propriedade.isNull() || !propriedade.isValid()) return;
    data::Query p(&Data_Base(), QStringLiteral("Q_Propriedade"));
    // Missing address parts come back as '0' and the district as a blank, so with a property none
    // of the customer's values show in these cells.
    p.SQL().SetText(QStringLiteral(
        "select /*PRG #6470*/ nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, "
        "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  "
        "from velda_agr.propriedade_rural\n"
        " where id_propriedade_rural  = :propriedade"));
    p.ParamByName(QStringLiteral("propriedade"))->SetAsFloat(propriedade.toDouble());
    p.Open();
    if (p.Eof()) return;
    // Same order as the indices Cabecalho hands to Endereco: the city is 2 and the postcode 3,
    // though the form prints the postcode first.
    estado->propriedade = std::array<QString, 6>{Texto(p, "endereco"), Texto(p, "bairro"), Texto(p, "cidade"),
                                                 Texto(p, "cep"),      Texto(p, "uf"),     Texto(p, "inscricao_produtor")};
}

// An address cell: the property's value when the return's first referenced note has one, else the
// customer's column.
Campo Endereco(const std::shared_ptr<TEstado>& estado, int linha, int coluna, int indice, const char* coluna_) {
    const QString nome = QLatin1String(coluna_);
    // The choice is made when the cell prints. The lambda holds its own copies of the name and the
    // shared pointer, because it runs after this function has returned.
    return Calculado(linha, coluna, [estado, indice, nome](const data::Dataset& d) {
        return estado->propriedade ? (*estado->propriedade)[size_t(indice)] : d.FieldByName(nome)->AsString();
    });
}

std::vector<Campo> Cabecalho(const std::shared_ptr<TEstado>& estado) {
    return {
        Literal(2, 75, QStringLiteral("XX")),
        Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 25),
        Fixo(7, 34, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(10, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(10, 64, true),
        TextoDe(10, 87, "DATA_EMISSAO"),
        Endereco(estado, 12, 2, 0, "ENDERECO_CLIENTE"),
        Endereco(estado, 12, 48, 1, "BAIRRO_CLIENTE"),
        Endereco(estado, 12, 73, 3, "CEP_CLIENTE"),
        TextoDe(12, 87, "DATA_ENTRADA", 1, 10),
        Endereco(estado, 14, 2, 2, "CIDADE_CLIENTE"),
        Endereco(estado, 14, 60, 4, "UF_CLIENTE"),
        Endereco(estado, 14, 64, 5, "INSCRICAO_ESTADUAL_CLIENTE"),
    };
}

// The lines a text takes: its characters 1-55, then 56-155.
int LinhasTexto(const QString& t) { return t.size() > 55 ? 2 : 1; }

// Characters past the 155th are dropped: a text of 140 prints 55 on the first row and 85 on the
// second. f.linha is left for the caller to move.
void ImprimeTexto(formulario::TFormularioNota& f, int linha, int coluna, const QString& t) {
    f.Imp(linha, coluna, t.left(55), textprint::comp17);
    if (t.size() > 55) f.Imp(linha + 1, coluna, t.mid(55, 100), textprint::comp17);
}

// The lines a row really takes: a product one more per observation line; a text row its own lines, and
// the first of a run of texts the empty row above it.
int PesoLinha(const std::shared_ptr<TEstado>& estado, const data::Dataset& item, int indice) {
    // Row 0 starts a new count; a flag left from an earlier pass would rob a leading text of its
    // empty row.
    if (indice == 0) estado->textoAnterior = false;
    if (Nulo(item, "OBSERVACAO")) {
        estado->textoAnterior = false;
        // A product with an 85-character observation weighs 1 + 2 = 3 rows.
        return Nulo(item, "OBSERVACAO_PRODUTO") ? 1 : 1 + LinhasTexto(TextoEmUmaLinha(Texto(item, "OBSERVACAO_PRODUTO")));
    }
    // After a product, a text of 80 characters weighs 2 + 1 = 3 and a following one of 40 weighs
    // 1. The length is taken from the same one-line form that ImprimeLinha prints, so the two
    // agree.
    const int peso = LinhasTexto(TextoEmUmaLinha(Texto(item, "OBSERVACAO"))) + (estado->textoAnterior ? 0 : 1);
    estado->textoAnterior = true;
    return peso;
}

// One row of the item area; gives the last row it printed on.
int ImprimeLinha(formulario::TFormularioNota& f, const data::Dataset& item) {
    if (!Nulo(item, "OBSERVACAO")) {
        // Printed under the current row, which moves only for a second line.
        const QString t = TextoEmUmaLinha(Texto(item, "OBSERVACAO"));
        // With f.linha at 30, a text of 80 characters goes to rows 31 and 32, f.linha becomes 31
        // and 32 is returned; a short one goes to 31 and leaves f.linha at 30.
        ImprimeTexto(f, f.linha + 1, 2, t);
        // Taken before f.linha moves; after the increment it would come out one row too far.
        const int ultima = f.linha + LinhasTexto(t);
        if (t.size() > 55) ++f.linha;
        return ultima;
    }
    // Kept apart because f.linha moves on below for an observation, while the product's cells
    // share this row.
    const int l = f.linha;
    f.Imp(l, 2, Texto(item, "CODIGO_PRODUTO"));
    // The SQL gives up to 46 characters (25, a slash and 20); the cut at 39 ends at column 46,
    // before the next cell at 48.
    f.Imp(l, 8, Texto(item, "DESCRICAO_PRODUTO").left(39));
    f.Imp(l, 48, Texto(item, "CODIGO_SITUACAO_TRIBUTARIA"));
    f.Imp(l, 53, Texto(item, "CODIGO_UNIDADE_MEDIDA"));
    // The quantity ends in column 62 as its field does; its leading blanks are not written over the unit.
    const QString quantidade = rtl::FormatFloat(QStringLiteral("##0.000#"),
                                                item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    // 12.5 formats to six characters and gets four leading blanks, so it is written from column 57
    // to 62.
    const QString alinhada = AlinhaDireita(quantidade, 10);
    const QString semBrancos = alinhada.trimmed();
    f.Imp(l, 53 + int(alinhada.size() - semBrancos.size()), semBrancos);
    // The padded widths fix where the amounts end: 10 from column 65 ends at 74, and 11 from
    // column 79 ends at 89, ahead of the rate at 94.
    f.Imp(l, 65, AlinhaDireita(rtl::FormatFloat(QLatin1String(kValor),
                                                item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()), 10));
    f.Imp(l, 79, AlinhaDireita(rtl::FormatFloat(QLatin1String(kValor),
                                                item.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->AsFloat()), 11));
    const data::Field* aliquota = item.FieldByName(QStringLiteral("ALIQUOTA_ICMS"));
    // A null rate shows the percent sign without a digit, since ### writes nothing for zero, while
    // a rate of 0 shows 0%.
    f.Imp(l, 94, aliquota->IsNull() ? rtl::FormatFloat(QStringLiteral("###%"), 0)
                                    : rtl::FormatFloat(QStringLiteral("0%"), aliquota->AsFloat()));
    if (!Nulo(item, "OBSERVACAO_PRODUTO")) {
        const QString t = TextoEmUmaLinha(Texto(item, "OBSERVACAO_PRODUTO"));
        ImprimeTexto(f, l + 1, 8, t);
        // Leaves f.linha on the last observation row, which is the value returned; the step has to
        // equal the rows PesoLinha added.
        f.linha += LinhasTexto(t);
    }
    return f.linha;
}

// Stands in for the foot on a sheet that goes on: the registration text stays, and asterisks fill
// the places of the amounts, carrier and volumes.
std::vector<Campo> Continuacao() {
    std::vector<Campo> t = {Calculado(40, 78, [](const data::Dataset&) { return Registro(); })};
    const auto L = [&t](int l, int c, int n) { t.push_back(Literal(l, c, QString(n, QLatin1Char('*')))); };
    // The five amount columns of Rodape, on both totals rows.
    for (int c : {8, 24, 50, 70, 82}) {
        L(42, c, 6);
        L(44, c, 6);
    }
    L(47, 4, 16);
    L(47, 58, 3);
    L(47, 60, 8);
    L(47, 75, 3);
    L(49, 4, 16);
    L(49, 48, 16);
    L(49, 71, 3);
    L(49, 75, 9);
    L(51, 10, 3);
    L(51, 20, 5);
    L(51, 72, 7);
    L(51, 85, 7);
    return t;
}

// inicio counts from 1, so 61 takes characters 61 to 120. The three calls in Rodape cover 180
// characters, and what lies beyond is not printed.
Campo Observacao(int linha, int inicio) {
    return Calculado(linha, 2, [inicio](const data::Dataset& d) {
        return TextoEmUmaLinha(Texto(d, "OBSERVACAO")).mid(inicio - 1, 60);
    }, textprint::comp17);
}

// The volumes of row 51, column 10 are not among these cells: their figure comes from the notes,
// and AposRodape prints it.
std::vector<Campo> Rodape() {
    return {
        Observacao(36, 1),
        Observacao(37, 61),
        Observacao(38, 121),
        Calculado(40, 78, [](const data::Dataset&) { return Registro(); }),
        Fixo(42, 8, QStringLiteral("BASE_ICMS"), QLatin1String(kValor)),
        Fixo(42, 24, QStringLiteral("IMPOSTO_ICMS"), QLatin1String(kValor)),
        Literal(42, 50, QStringLiteral("0,00")),
        Literal(42, 70, QStringLiteral("0,00")),
        Fixo(42, 82, QStringLiteral("TOTAL_PRODUTOS"), QLatin1String(kValor)),
        Fixo(44, 8, QStringLiteral("FRETE"), QLatin1String(kValor)),
        Literal(44, 24, QStringLiteral("0,00")),
        Literal(44, 50, QStringLiteral("0,00")),
        Fixo(44, 70, QStringLiteral("VALOR_TOTAL_IPI"), QLatin1String(kValor)),
        Fixo(44, 82, QStringLiteral("VALOR_TOTAL"), QLatin1String(kValor)),
        Fixo(47, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(47, 58, QStringLiteral("TIPO_FRETE")),
        Fixo(47, 60, QStringLiteral("PLACA_VEICULO")),
        Fixo(47, 75, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(49, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(49, 48, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(49, 71, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(49, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(51, 20, QStringLiteral("ESPECIE_VOLUMES")),
        Numero(51, 72, "PESO_BRUTO", "#,##0.000", 9),
        Numero(51, 85, "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

// The packaging declaration, in pieces of 60 characters one under the other from row 53.
QString Declaracao() {
    QString local = LocalDevolucao() + QStringLiteral(" - TELEFONE PARA AGENDAMENTO");
    const QString telefone = TelefoneAgendamento();
    // Blanks push the phone to the end of a 104-character stretch: an address part of 70 and a
    // phone of 14 get 20 blanks. At 104 or more nothing is added and the phone follows directly.
    if (local.size() + telefone.size() < 104) local += QString(104 - local.size() - telefone.size(), QLatin1Char(' '));
    const QString t =
        QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
        QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") + local +
        telefone;
    QString pedacos;
    // Seven pieces start at 0, 60 and so on to 360; the last takes 40, so 400 characters are the
    // most that print. The fixed wording uses about 270 of them, which leaves about 130 for
    // address and phone. Past the end mid gives an empty piece, so the block keeps its seven rows,
    // 53 to 59, clear of the numbers at 61 and 63.
    for (int inicio = 0; inicio < 400; inicio += 60) pedacos += t.mid(inicio, inicio == 360 ? 40 : 60) + QStringLiteral("\r\n");
    return pedacos;
}

void AposRodape(formulario::TFormularioNota& f, data::Dataset& cab) {
    f.Imp(51, 10, devolucao::VolumesDasNotas(cab, QLatin1String(kMarca)));
    f.Imp(53, 2, Declaracao(), textprint::comp17);
}

// The company's next number, read after the sequence lock; a company without sequence stops the run.
double ProximoNumero(data::Database& db, const data::Dataset& cab) {
    data::Query q(&db, QStringLiteral("Q_Proxima_Nota"));
    // Max over no rows still returns one row, holding null, so a company without a sequence is
    // caught by the null test and not by Eof. A stored 4711 gives 4712.
    q.SQL().SetText(QStringLiteral("Select /*PRG #6470*/ Max(sequencia_nota) + 1 proxima_nota \n"
                                   "  from velda_mat.nota_saida_sequencia \n"
                                   " where codigo_empresa = :empresa "));
    const int empresa = cab.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.Open();
    if (q.Eof() || q.FieldByName(QStringLiteral("proxima_nota"))->IsNull())
        throw rtl::Exception(devolucao::kSemSequencia.arg(empresa));
    return q.FieldByName(QStringLiteral("proxima_nota"))->AsFloat();
}

// Marks the return printed and gives its lots' stock entries the note's number, committing itself.
void AposPaginas(data::Database& db, const data::Dataset& cab, double nota) {
    if (Texto(cab, "SITUACAO_DEVOLUCAO") == QLatin1String("I")) return;
    data::Query q(&db, QStringLiteral("Q_Grava_Lotes"));
    // The updates and the COMMIT travel in one block: if an update fails, the COMMIT is not
    // reached. It also ends whatever else the same session has pending, so a rollback after this
    // call takes nothing back.
    q.SQL().SetText(QStringLiteral(
        "BEGIN             \n"
        " UPDATE /*PRG #6470*/ velda_ven.devolucao_cliente \n"
        "    SET situacao = 'I' \n"
        "  WHERE id_devolucao_cliente = :id_devolucao_cliente; \n"
        " FOR reg IN (SELECT /*PRG #6470*/ l.sequencial_conta_corrente      \n"
        "               FROM velda_ven.devolucao_cliente_item_lote l, \n"
        "                    velda_ven.devolucao_cliente_item i, \n"
        "                    velda_ven.devolucao_cliente_nota n \n"
        "              WHERE l.id_devolucao_cliente_item = i.id_devolucao_cliente_item \n"
        "                AND i.id_devolucao_cliente_nota = n.id_devolucao_cliente_nota \n"
        "                AND n.id_devolucao_cliente = :id_devolucao_cliente) LOOP \n"
        "   UPDATE velda_ven.conta_corrente_produto \n"
        "      SET documento = :nota \n"
        "    WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente; \n"
        " END LOOP; \n"
        "COMMIT;           \n"
        "END;              "));
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsFloat());
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    q.ExecSQL();
}

devolucao::TMembroDevolucao Membro() {
    // One state shared by the header cells, vinculaItens and pesoLinha. With the static member it
    // lasts for the whole run, so returns have to be printed one after another and not at the same
    // time.
    auto estado = std::make_shared<TEstado>();
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoSilvatro");
    m.pagina.fonte = textprint::S12cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 140;
    m.confirmacao = devolucao::TConfirmacao::SetupPortao;
    // The returns of key 0 with the customer's address; a rural property replaces it when printed.
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada&) {
        devolucao::PreparaCabecalhoCliente(q, {}, {QLatin1String(kMarca), true});
    };
    // Built once and copied into the lambda, since the text does not depend on the return.
    const QString itens = SqlItens();
    m.preparaItens = [itens](data::Query& q) { q.SQL().SetText(itens); };
    m.vinculaItens = [estado](data::Query& q, const data::Dataset& cab) { VinculaItens(estado, q, cab); };

    m.numeracao = devolucao::TNumeracaoDevolucao::SequenciaControlada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoNota;
    m.proximoNumero = ProximoNumero;
    m.reimpressaoPelaDevolucao = true;
    m.reimpressaoTipoNota = true;
    m.gravaSoNumerada = true;
    // The strings go by position, and the first stays empty here: then the update of the return
    // and the update of the sequence.
    m.marcasGravacao = {QString(), QStringLiteral("  UPDATE /*PRG #6470*/ VELDA_VEN.DEVOLUCAO_CLIENTE  "),
                        QStringLiteral(" UPDATE /*PRG #6470*/ VELDA_MAT.NOTA_SAIDA_SEQUENCIA ")};
    m.aposPaginas = AposPaginas;
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroRodape = {{63, 5, {}}};
    m.numeroUltimaFolha = {{61, 5, {}}};

    m.paginacao = devolucao::TPaginacao::Continua;
    // Fifteen rows counted from row 21 run to 35, just above the observation's first row.
    m.capacidade = 15;
    m.divisor = 15;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....    ");
    m.mascaraATransportar = QStringLiteral("##,###,##0.00");
    m.deTransporte = QStringLiteral("DE TRANSPORTE .....  ");
    m.mascaraDeTransporte = QStringLiteral("###,###,##0.00");
    m.colunaTransporte = 28;
    m.colunaDeTransporte = 1;
    m.continuacao = Continuacao();
    // These weights stand for what ImprimeLinha will print, so a change in its rows needs the same
    // change in PesoLinha.
    m.pesoLinha = [estado](const data::Dataset& item, int indice) { return PesoLinha(estado, item, indice); };
    m.imprimeLinha = [](formulario::TFormularioNota& f, const data::Dataset&, const data::Dataset& item) {
        return ImprimeLinha(f, item);
    };
    // Item lines never run over the return observation (row 36) nor the registration text (row 40).
    m.primeiraLinhaRodape = [](const data::Dataset& cab) {
        // Without an observation the items gain rows 36 to 39.
        return TextoEmUmaLinha(Texto(cab, "OBSERVACAO")).isEmpty() ? 40 : 36;
    };
    // Takes the same estado as the hooks above; a separate one would not see the property that
    // VinculaItens finds.
    m.cabecalho = Cabecalho(estado);
    m.linhaAposCabecalho = 21;
    m.rodape = Rodape();
    m.aposRodape = AposRodape;
    return m;
}

}  // namespace

// The first call builds the member and its state, and later calls share both.
void ImprimeNotaDevolucaoSilvatro(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
