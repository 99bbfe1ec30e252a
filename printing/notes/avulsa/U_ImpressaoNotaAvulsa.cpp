/*
 * Prints the standalone notes listed under key 0 of VELDA.CLAUSULA_IN, driven by a layout that
 * says how to select, number and record them and by a callback that draws one note.
 * ImprimeNotasAvulsas opens the job, walks the notes, draws form numbers where the layout asks for
 * them, and records the result at once or in a queue that runs after the job is closed. The
 * helpers that open items, instalments, tax rows and observations, and those that format text,
 * serve such callbacks. The run and its helpers share one database connection and its transaction,
 * so the order of drawing a number, printing, recording and committing matters.
 */
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

namespace avulsa {

const QString kMaisItensQuePermitido = QStringLiteral("A nota possui mais itens que o permitido!");
// Ends in "R$ " so that LinhaCif can append the amount directly.
const QString kClausulaCif =
    QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ");

namespace {

// Looks the column up by name, with no substitute for a missing one. A layout with its own note
// statement must therefore supply the columns the run reads, among them SITUACAO, NOTA_SAIDA,
// SEQUENCIAL_NOTA_SAIDA and CODIGO_EMPRESA.
QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}

// The run's queries live for the call (the owner's lifetime is the caller's, which may outlast it).
std::unique_ptr<data::Query> Consulta(ui::Component*, const QString& nome, const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    return q;
}

// The statement with the form's tag comment after its SELECT.
QString Marcado(const QString& marca, const QString& sql) {
    if (marca.isEmpty()) return sql;
    // Drops the first seven characters, so the statement must begin with exactly "SELECT ". With a
    // mark M, "SELECT V.OBSERVACAO" becomes "SELECT M V.OBSERVACAO".
    return QStringLiteral("SELECT ") + marca + QLatin1Char(' ') + sql.mid(7);
}

}  // namespace

// Collects the columns in a list, joins them with commas and adds the tables. Some options add a
// column here and its join further down under the same flag; both must change together, or the
// statement refers to an alias that is not there. The aliases are the names by which the run and
// the helpers below read the record.
QString SqlNotas(const TConsultaNota& f) {
    QStringList c;
    c << QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA") << QStringLiteral("NOTA_SAIDA.NOTA_SAIDA");
    // The short form returns from here, so apart from reduzida no option has an effect on it:
    // neither the mark nor the extra columns are used, and the order is fixed. It reads the
    // address from CLIENTE alone and does not join the order category, so a note without a
    // category still appears.
    if (f.reduzida) {
        c << QStringLiteral("NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.CODIGO_EMPRESA")
          << QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA")
          << QStringLiteral("VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO")
          << QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE")
          << QStringLiteral("CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE")
          << QStringLiteral("CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CEP CEP_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE")
          << QStringLiteral("CLIENTE.UF UF_CLIENTE, CLIENTE.CGC CGC_CLIENTE, CLIENTE.INSCRICAO INSCRICAO_ESTADUAL_CLIENTE")
          << QStringLiteral("CLIENTE.TIPO_PESSOA, CLIENTE.TELEFONE FONE_CLIENTE, TRANSPORTADORA.PLACA_VEICULO");
        return QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n       ")) +
               QStringLiteral("\n  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
                              "  JOIN VELDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
                              "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
                              "         ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
                              "  LEFT JOIN VELDA_FIN.TIPO_CLIENTE TIPO_CLIENTE\n"
                              "         ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
                              " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                              "   AND NOTA_SAIDA.ORIGEM = 'M'\n"
                              " ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
    }
    c << QStringLiteral("NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.CODIGO_FORNECEDOR, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE")
      << QStringLiteral("NOTA_SAIDA.DATA_SAIDA");
    // This is the database's clock when the statement runs, not a time stored with the note.
    if (f.horaSaida) c << QStringLiteral("TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA");
    c << QStringLiteral("NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES")
      << QStringLiteral("NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS")
      << QStringLiteral("NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS")
      << QStringLiteral("NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO")
      << QStringLiteral("NOTA_SAIDA.PRORROGACAO_VENCIMENTO, NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO")
      << QStringLiteral("DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE")
      << QStringLiteral("NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO")
      << QStringLiteral("NOTA_SAIDA.CODIGO_EMPRESA");
    // The alias E comes from the EMPRESA join that the same flag adds below.
    if (f.empresa) c << QStringLiteral("E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF");
    c << (f.nomeSoEntidade ? QStringLiteral("ENTIDADE.NOME NOME_CLIENTE")
                           : QStringLiteral("ENTIDADE.CODIGO_ENTIDADE || ' - ' || ENTIDADE.NOME NOME_CLIENTE"))
      << QStringLiteral("CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_REGIAO_VENDA")
      << QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA");
    // The first flag wins if both are set. NVL falls back column by column: a rural property
    // without a district takes the entity's district. The NVL2 forms decide by whether the note
    // has a property at all, so there the district stays blank, and in the last form it is blank
    // for every note with a property.
    if (f.propriedadeNvl)
        c << QStringLiteral("NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO ) ENDERECO_CLIENTE")
          << QStringLiteral("NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE");
    else if (f.propriedadeDescricao)
        c << QStringLiteral(
            "NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, PROPRIEDADE_RURAL.NOME || ' ' || PROPRIEDADE_RURAL.ENDERECO || ' ' || "
            "PROPRIEDADE_RURAL.NUMERO, ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO) ENDERECO_CLIENTE")
          << QStringLiteral("NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE");
    else
        c << QStringLiteral(
            "NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, PROPRIEDADE_RURAL.ENDERECO || ' ' || PROPRIEDADE_RURAL.NUMERO, "
            "ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO) ENDERECO_CLIENTE")
          << QStringLiteral("NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, '', ENTIDADE.BAIRRO) BAIRRO_CLIENTE");
    // Under 'METODO_C' the document comes from the entity without its punctuation, so
    // 12.345.678/0001-90 becomes 12345678000190; otherwise the client's CGC is taken as stored.
    // State 'EX' gives an empty document. Further down, f.nomeInscricao becomes the alias of the
    // registration expression, because + binds before the stream operator.
    c << QStringLiteral(
             "DECODE(CONFIG_VELDA.CALCULO_FATURAMENTO, 'METODO_C', DECODE(ENTIDADE.UF, 'EX', '', "
             "REPLACE(REPLACE(REPLACE(ENTIDADE.CPF_CNPJ, '.', ''), '-', ''), '/', '')), "
             "DECODE(CLIENTE.UF, 'EX', '', CLIENTE.CGC)) CGC_CLIENTE")
      << QStringLiteral(
             "NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR, "
             "DECODE(ENTIDADE.UF, 'EX', '', ENTIDADE.RG_INSCRICAO)) ") + f.nomeInscricao
      << QStringLiteral("DECODE(ENTIDADE.UF, 'EX', '', ENTIDADE.TELEFONE) FONE_CLIENTE")
      << QStringLiteral("CLIENTE.CEP_COBRANCA")
      << QStringLiteral("NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, C.DESCRICAO, CE.DESCRICAO) CIDADE_CLIENTE")
      << QStringLiteral("CLIENTE.ENDERECO_COBRANCA || ' ' || CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA")
      << QStringLiteral("CLIENTE.BAIRRO_COBRANCA")
      << QStringLiteral("NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, PROPRIEDADE_RURAL.CEP, DECODE(ENTIDADE.UF, 'EX', '', ENTIDADE.CEP)) CEP_CLIENTE")
      << QStringLiteral("CLIENTE.TIPO_PESSOA")
      << QStringLiteral("NVL2(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, C.UF, DECODE(ENTIDADE.UF, 'EX', '', ENTIDADE.UF)) UF_CLIENTE")
      << QStringLiteral("CLIENTE.CGC_MATRIZ, CLIENTE.SUFRAMA")
      << QStringLiteral("TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE")
      << QStringLiteral("TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA");
    // Needs the second ENTIDADE join that the same flag adds after the fixed tables.
    if (f.tipoPessoaTransp) c << QStringLiteral("ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP");
    // A note without a carrier shows the layout's own text in place of the carrier's name. That
    // text is built into the statement as a quoted literal, not bound as a parameter.
    c
      << QStringLiteral(
             "DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, '") + f.semTransportadora +
             QStringLiteral("', TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA")
      << QStringLiteral("TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA")
      << QStringLiteral("TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA")
      << QStringLiteral("TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA")
      << QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP")
      << QStringLiteral("TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA")
      << QStringLiteral("NOTA_SAIDA.PLACA_VEICULO")
      << QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA")
      << QStringLiteral("CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA");
    if (f.orgaoPublico) c << QStringLiteral("CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO");
    // With baseSemIcmsZero a note whose ICMS is 0 also shows a base of 0: base 1000.00 with tax 0
    // prints 0, while with tax 180.00 the base stays 1000.00.
    c << QStringLiteral("VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO")
      << QStringLiteral("VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO")
      << QStringLiteral("VELDA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS")
      << (f.baseSemIcmsZero
              ? QStringLiteral("DECODE(VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0, 0, "
                               "VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) BASE_ICMS")
              : QStringLiteral("VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS"))
      << QStringLiteral("VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS");
    // The layout chooses the alias of the substitution tax, so its callback must read the column
    // by that same name.
    if (f.substituicao)
        c << QStringLiteral("VELDA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO")
          << QStringLiteral("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") + f.nomeSubstituicao;
    // Extra columns go in as written and may refer only to the table aliases joined below.
    c << f.colunasExtras;
    // A calculated IPI of 0 falls back to the value stored in the note: calculated 0 and stored
    // 12.50 gives 12.50, calculated 8.00 gives 8.00.
    c << QStringLiteral(
        "DECODE(VELDA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0, NOTA_SAIDA.VALOR_IPI, "
        "VELDA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI");
    QString sql = QStringLiteral("SELECT ") + (f.marca.isEmpty() ? QString() : f.marca + QLatin1Char(' ')) + c.join(QStringLiteral(",\n       "));
    // Client, order category and entity are inner joins, so a note lacking one of them is not
    // selected; carrier, client type, rural property and cities may be missing. CONFIG_VELDA is
    // joined without a condition and has to hold one row, since a second row would repeat every
    // note.
    sql += QStringLiteral(
        "\n  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
        "         ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CLIENTE TIPO_CLIENTE\n"
        "         ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO\n"
        "    ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PROPRIEDADE_RURAL\n"
        "         ON PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
        "  JOIN VELDA_VEN.ENTIDADE ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CE ON CE.ID_CIDADE = ENTIDADE.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_FIN.CEP CEP ON CEP.CEP = PROPRIEDADE_RURAL.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
        "  CROSS JOIN VELDA.CONFIG_VELDA CONFIG_VELDA\n");
    if (f.tipoPessoaTransp)
        sql += QStringLiteral(
            "  LEFT JOIN VELDA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA\n"
            "         ON ENTIDADE_TRANSPORTADORA.ID_ENTIDADE = TRANSPORTADORA.ID_ENTIDADE\n");
    if (f.empresa) sql += QStringLiteral("  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n");
    // The caller must have listed the notes under key 0 before the statement opens. Notes whose
    // origin is not 'M' are left out even if they are listed.
    sql += QStringLiteral(
        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND NOTA_SAIDA.ORIGEM = 'M'");
    // The runs and their numbers follow the notes' order, not the database's.
    if (f.ordenada) sql += QStringLiteral("\n ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
    return sql;
}

// Opens a note's lines in the order of their keys and hands the open query to the caller, who owns
// it. A line with unit '0' gets quantity and unit price 0 but keeps its total, so text lines with
// just an amount are possible. With unidadeDoItem the unit is the line's own; otherwise the
// product's weight unit comes first and the line's unit is the fallback.
std::unique_ptr<data::Query> AbreItens(ui::Component* owner, double nota, bool unidadeDoItem, const QString& tipo) {
    auto q = Consulta(
        owner, QStringLiteral("Q_Item_Nota"),
        QStringLiteral(
            "SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
            "       NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n") +
            (unidadeDoItem ? QStringLiteral("       NS.CODIGO_UNIDADE_MEDIDA,\n")
                           : QStringLiteral("       NVL(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n")) +
            QStringLiteral("       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, P.CLASSIFICACAO_FISCAL Classificacao_Fiscal\n"
                           "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS\n"
                           "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                           "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n") +
            (tipo.isEmpty() ? QString() : QStringLiteral("   AND NS.TIPO = :TIPO\n")) +
            QStringLiteral(" ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(nota);
    // The parameter exists only when the TIPO condition was added above, so both tests must stay
    // the same. An empty tipo selects lines of every type.
    if (!tipo.isEmpty()) q->ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
    q->Open();
    return q;
}

// Lists the instalments from the titles tied to the note by its own key; a title related through
// the order alone does not appear. Setting 'O' shows the original due date, while the sort still
// follows the current one. The kind of title is a left join, so a title without a kind is kept.
std::unique_ptr<data::Query> AbreParcelas(ui::Component* owner, double nota) {
    auto q = Consulta(owner, QStringLiteral("Q_Fatura"),
                      QStringLiteral(
                          "SELECT DECODE(CONFIG_VELDA.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, "
                          "T.DATA_VENCIMENTO) data_vencimento,\n"
                          "       T.VALOR, T.NUMERO_TITULO numero_titulo\n"
                          "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                          "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                          "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                          "  CROSS JOIN VELDA.CONFIG_VELDA CONFIG_VELDA\n"
                          " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                          " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Returns just the FROM and WHERE parts, for use inside a larger statement; whoever uses it must
// bind :sequencial_nota. An observation applies when product group, order category, tax situation
// and the region of the client's state all match. With regimeDoCliente, rows flagged 1 count only
// for clients flagged 1, while rows with 0 or null count for everyone. Oracle treats an empty
// string as null, so the RTRIM test also drops observations made of spaces.
QString OrigemGrupoIcms(bool regimeDoCliente) {
    return QStringLiteral(
               "    FROM VELDA_MAT.ITEM_NOTA_SERVICO ITEM, VELDA_VEN.PRODUTO PRODUTO, VELDA_VEN.GRUPO_ICMS GRUPO_ICMS,\n"
               "         VELDA_VEN.ITEM_GRUPO_ICMS ITEM_GRUPO_ICMS, VELDA_MAT.NOTA_SAIDA NOTA_SAIDA,\n"
               "         VELDA_FIN.CLIENTE CLIENTE, VELDA_MAT.ESTADO ESTADO\n"
               "   WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
               "     AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
               "     AND PRODUTO.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
               "     AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
               "     AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS\n"
               "     AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "     AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
               "     AND ESTADO.UF = CLIENTE.UF\n"
               "     AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
               "     AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM.CODIGO_SITUACAO_TRIBUTARIA\n") +
           (regimeDoCliente
                ? QStringLiteral("     AND (NVL(ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 0) = 0\n"
                                 "          OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1 AND CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))\n")
                : QString()) +
           QStringLiteral("     AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL");
}

// The inner DISTINCT makes an observation shared by several items appear once; the outer statement
// sorts the result and is the one that takes the mark.
std::unique_ptr<data::Query> AbreObservacoesGrupoIcms(ui::Component* owner, double nota, const QString& marca,
                                                      bool regimeDoCliente) {
    auto q = Consulta(owner, QStringLiteral("Q_Observacao"),
                      Marcado(marca, QStringLiteral("SELECT V.OBSERVACAO FROM (\n"
                                                    "  SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO\n") +
                                         OrigemGrupoIcms(regimeDoCliente) + QStringLiteral(") V\n ORDER BY V.OBSERVACAO")));
    q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Returns the note's tax rows without repeats. The observation is cut to 20 characters before
// DISTINCT applies, so two rows that differ only after the 20th character come back as one.
std::unique_ptr<data::Query> AbreTributacao(ui::Component* owner, double nota, const QString& marca) {
    auto q = Consulta(owner, QStringLiteral("Q_Resumo"),
                      Marcado(marca, QStringLiteral("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,\n"
                                     "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
                                     "  FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                                     "   AND CODIGO_TIPO_IMPOSTO = 1\n"
                                     "   AND CODIGO_TIPO_TRIBUTACAO = 1\n"
                                     " ORDER BY CODIGO_NATUREZA_OPERACAO, BASE_CALCULO")));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Gives one row per classification: ten items with the same one yield a single row. The left joins
// keep an item without product or classification, which adds a row of nulls. Classificacao_Fiscal
// is the NCM code here, whereas AbreItens fills that same alias from the product.
std::unique_ptr<data::Query> AbreNcm(ui::Component* owner, double nota, const QString& marca) {
    auto q = Consulta(owner, QStringLiteral("Q_Ncm"),
                      Marcado(marca, QStringLiteral("SELECT DISTINCT CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal\n"
                                     "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS\n"
                                     "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                                     "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                     " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                     " ORDER BY 1, 2")));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Marks the note as printed, renumbers its titles and raises the company's sequence in one block
// that commits by itself. It therefore also ends a transaction that is open on the connection. A
// title keeps what follows its dash: for note 1234, "900-2" becomes "1234-2" and "900" becomes
// "1234". A sequence at 1500 stays there, and one at 1233 moves to 1234.
void GravaNotaImpressa(double chave, double nota, double empresa, bool comNumero, const QString& marca) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Atualiza_Nota"));
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  UPDATE ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) +
        QStringLiteral("VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'") +
        (comNumero ? QStringLiteral(", NOTA_SAIDA = :nota") : QString()) +
        QStringLiteral(
            "\n   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
            // A title without '-' takes the number alone (SUBSTR from position 0 would append it whole).
            "  UPDATE VELDA_FIN.TITULO_RECEBER T\n"
            "     SET NUMERO_TITULO = TO_CHAR(:nota)||DECODE(VELDA.POS(T.NUMERO_TITULO,'-'), 0, NULL,\n"
            "         SUBSTR(T.NUMERO_TITULO,VELDA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)))\n"
            "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
            "           FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "          WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida);\n"
            // An older number printed again never moves the sequence back.
            "  UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
            "   WHERE CODIGO_EMPRESA = :empresa\n"
            "     AND NVL(SEQUENCIA_NOTA,0) < :nota;\n"
            "  COMMIT;\n"
            "END;"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    // Bound even without comNumero, because the titles and the sequence use the number in either
    // case.
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.ExecSQL();
}

// Makes the same three changes as GravaNotaImpressa but leaves the commit to the caller, so the
// number drawn and what is written under it can be rolled back together. An invalid uf leaves the
// note's state alone; a valid one is written even if it is empty.
void GravaNotaNumerada(double chave, double nota, double empresa, const QVariant& uf, const QString& marca,
                       bool marcaInteira) {
    // The first UPDATE takes the mark whenever there is one; the title selection and the sequence
    // update take it only with marcaInteira. The trailing space separates it from the word that
    // follows.
    const QString marcaResto = marcaInteira && !marca.isEmpty() ? marca + QLatin1Char(' ') : QString();
    data::Query q(&Data_Base(), QStringLiteral("Q_Atualiza_Nota"));
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  UPDATE ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) +
        QStringLiteral("VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota") +
        (uf.isValid() ? QStringLiteral(", UF = :UF") : QString()) +
        QStringLiteral(
            "\n   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
            "  FOR REG IN (SELECT ") + marcaResto + QStringLiteral("R.SEQUENCIAL_TITULO_RECEBER,\n"
            "                     TO_CHAR(:nota)||DECODE(VELDA.POS(T.NUMERO_TITULO,'-'), 0, NULL,\n"
            "                     SUBSTR(T.NUMERO_TITULO,VELDA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO\n"
            "                FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T\n"
            "               WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
            "                 AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP\n"
            "    UPDATE VELDA_FIN.TITULO_RECEBER\n"
            "       SET NUMERO_TITULO = REG.NUMERO_TITULO\n"
            "     WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;\n"
            "  END LOOP;\n"
            "  UPDATE ") + marcaResto + QStringLiteral("VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
            "   WHERE CODIGO_EMPRESA = :empresa\n"
            "     AND NVL(SEQUENCIA_NOTA,0) < :nota;\n"
            "END;"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    // Uses the same test as the clause above, since without that clause the statement has no UF
    // parameter.
    if (uf.isValid()) q.ParamByName(QStringLiteral("UF"))->SetAsString(uf.toString());
    q.ExecSQL();
}

// Changes only the note's situation and commits by itself; the number, the titles and the sequence
// stay as they are.
void GravaSituacaoImpressa(double chave, const QString& marca) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Situacao_Nota"));
    q.SQL().SetText(QStringLiteral(" BEGIN  \n UPDATE ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) +
                    QStringLiteral("VELDA_MAT.NOTA_SAIDA  \n"
                                   "        SET SITUACAO = 'I' \n"
                                   "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n"
                                   " COMMIT;       \n"
                                   " END;          "));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    q.ExecSQL();
}

// For a layout's callback that finds more items than its form can hold. Within a run the message
// is held back until ImprimeNotasAvulsas has finished with the job.
void Recusa() {
    formulario::RecusaNota(Data_Base(), kMaisItensQuePermitido);
}

namespace {

// Looks for the dialog in the open screen first, then among the owner's components, and only then
// makes one of its own. A null owner is accepted. A false result ends the run before a job is
// opened.
bool Confirma(ui::Component* owner, textprint::TRDprint& rd) {
    ui::PrintDialog* dialogo = F_Nota_Avulsa ? F_Nota_Avulsa->PrintDialog1 : nullptr;
    if (!dialogo && owner) dialogo = owner->Find<ui::PrintDialog>(QStringLiteral("PrintDialog1"));
    if (dialogo) return formulario::ConfirmaImpressora(*dialogo, rd);
    // Without the screen the form still asks, through a dialog of its own.
    ui::PrintDialog proprio(nullptr, QStringLiteral("PrintDialog1"));
    return formulario::ConfirmaImpressora(proprio, rd);
}

// Applies only what the layout sets: a row or column count of 0 or less, or an option without a
// value, leaves the printer component's current setting.
void AplicaPagina(textprint::TRDprint& rd, const formulario::TPaginaLayout& pagina) {
    if (pagina.linhas > 0) rd.TamanhoQteLinhas = pagina.linhas;
    if (pagina.colunas > 0) rd.TamanhoQteColunas = pagina.colunas;
    if (pagina.lpp) rd.TamanhoQteLPP = *pagina.lpp;
    if (pagina.fonte) rd.FonteTamanhoPadrao = *pagina.fonte;
    if (pagina.gerenciador) rd.UsaGerenciadorImpr = *pagina.gerenciador;
    if (pagina.preview) rd.OpcoesPreview.Preview = *pagina.preview;
    if (pagina.ajusta) rd.AjustaPagina = *pagina.ajusta;
}

}  // namespace

namespace {

void ImprimeNotasAvulsasRetidas(ui::Component* owner, textprint::TRDprint* rdp, const TLayoutAvulsa& layout,
                                const std::function<void(TNotaAvulsa&)>& imprime);

}  // namespace

// Entry point for the layouts. The printer and the layout must stay alive for the whole call,
// since the run and its queued writes refer to them; the printer pointer is dereferenced without a
// test.
void ImprimeNotasAvulsas(ui::Component* owner, textprint::TRDprint* rdp, const TLayoutAvulsa& layout,
                         const std::function<void(TNotaAvulsa&)>& imprime) {
    // A refused note's message comes once the run has handed over or undone what it wrote.
    formulario::ExecutaComRecusa([&] { ImprimeNotasAvulsasRetidas(owner, rdp, layout, imprime); });
}

namespace {

// Goes through fixed phases: dialog, page settings, job, destination check, note selection, one
// pass per note, close and queued writes. An exception from the selection cancels the job. One
// from a note keeps the notes before it and is then thrown on, so the notes after it are not
// reached.
void ImprimeNotasAvulsasRetidas(ui::Component* owner, textprint::TRDprint* rdp, const TLayoutAvulsa& layout,
                                const std::function<void(TNotaAvulsa&)>& imprime) {
    textprint::TRDprint& rd = *rdp;
    saida::TGuardaComponente guarda(rd);
    if (layout.dialogo && !Confirma(owner, rd)) return;
    // The job's name is the caller's again after the run too.
    struct GuardaTitulo {
        textprint::TRDprint& rd;
        QString titulo;
        ~GuardaTitulo() { rd.Titulo = titulo; }
    } guardaTitulo{rd, rd.Titulo};
    // Has to precede both Abrir and the preview flags below, because the layout may switch the
    // preview on or off here.
    AplicaPagina(rd, layout.pagina);
    if (!layout.nome.isEmpty()) rd.Titulo = layout.nome;
    rd.Abrir();
    if (layout.setup && !rd.Setup()) {
        rd.Cancela();  // a silent stop before any note: nothing prints, nothing is written
        rtl::Abort();
    }
    // A job that cannot reach its printer or folder stops here, before any number is drawn or note written:
    // the clerk reads why, and every note stays as it was.
    try {
        rd.ConfereDestino();
    } catch (...) {
        rd.Cancela();
        throw;
    }
    // Everything the run writes waits for the job to be handed over.
    formulario::TGravacaoDoTrabalho gravacao(Data_Base());
    // A preview is not a print: its print button stays inactive and nothing is written.
    const bool proprio = layout.previewProprio && rd.OpcoesPreview.Preview;
    const bool preview = rd.OpcoesPreview.Preview && !proprio;
    rd.OpcoesPreview.BotaoImprimir = preview ? textprint::Inativo : textprint::Ativo;
    // The writes held for the form's own preview: they run after Fechar, and only when it printed.
    std::vector<std::function<void()>> adiadas;
    data::Database& db = Data_Base();
    // The run's own transaction holding the sequence lock and the numbers drawn (numeracaoDaExecucao).
    bool transacaoDaExecucao = false;
    // Holds the last number drawn for each company, before ajustaNumero, and serves only runs that
    // keep their numbers in one transaction.
    std::map<double, double> ultimoNumero;
    // Rolls back only a transaction that this run started; one opened by the caller is left alone.
    // The flag is cleared, so a second call does nothing.
    const auto desfazExecucao = [&] {
        if (transacaoDaExecucao && db.InTransaction()) db.Rollback();
        transacaoDaExecucao = false;
    };
    // Closes the job first and runs the queued writes afterwards, so a failure in closing leaves
    // the queue unwritten. It serves both the normal end and the case where a later note fails
    // after others were drawn.
    const auto fechaEGrava = [&] {
        try {
            if (layout.antesDeFechar) layout.antesDeFechar(rd);
            rd.Fechar();
        } catch (...) {
            desfazExecucao();
            throw;
        }
        if (!layout.numeracaoDaExecucao) {
            // Here the queue is filled only for the form's own preview. If the clerk closes it
            // without printing, the queued writes are dropped.
            const bool impresso = proprio && rd.UltimoImpresso();
            if (impresso)
                for (const auto& grava : adiadas) grava();
            return;
        }
        // Printed at once, or from the form's preview.
        const bool impresso = !proprio || rd.UltimoImpresso();
        // With nothing printed or nothing to record, the rollback gives back the sequence lock and
        // the numbers drawn.
        if (!impresso || adiadas.empty()) {
            desfazExecucao();
            return;
        }
        // No transaction is open when the run drew no number, for instance with stored numbers
        // only. One is started so that the queued writes succeed or fail together.
        if (!db.InTransaction()) {
            db.StartTransaction();
            transacaoDaExecucao = true;
        }
        try {
            for (const auto& grava : adiadas) grava();
        } catch (...) {
            desfazExecucao();
            throw;
        }
        // A transaction that was open before the run is not committed here; that stays with
        // whoever opened it.
        if (transacaoDaExecucao) db.Commit();
        transacaoDaExecucao = false;
    };

    auto notas = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Imprime_Nota"));
    formulario::TFormularioNota p(rd);
    try {
        // The layout's own statement replaces the standard one entirely. Its parameters are bound
        // after the text is set and before the query opens.
        notas->SQL().SetText(layout.sqlNotas ? layout.sqlNotas() : SqlNotas(layout.consulta));
        if (layout.parametrosNotas) layout.parametrosNotas(*notas);
        notas->Open();
        notas->First();
    } catch (...) {
        rd.Cancela();
        throw;
    }
    while (!notas->Eof()) {
        // Remembers where this note starts, so that a failure can remove its pages and no others.
        const int primeira = rd.PaginaAtual();
        // True while a number has been drawn for this note but not yet committed with it; the
        // error path uses it to decide whether to release the numbering.
        bool alocado = false;
        try {
            // Situation 'I' marks a note that was printed before. Printing it again keeps its
            // stored number and draws no new one.
            const bool impressa = Texto(*notas, "SITUACAO") == QLatin1String("I");
            TNotaAvulsa n{*notas, Numero(*notas, "NOTA_SAIDA"), p, owner};
            // A note without a stored number that gets none prints 000000 and records nothing.
            const bool semNumero = notas->FieldByName(QStringLiteral("NOTA_SAIDA"))->IsNull();
            bool gravada = false;
            if (layout.numeracao == TNumeracaoAvulsa::Alocada && !impressa && !preview) {
                const QVariant controla = LeConfiguracao(QStringLiteral("controla_formulario"));
                // A number is drawn when the layout always numbers, when the setting is null and
                // the layout counts that as yes, or when the setting is 0. With the setting at 1
                // and numeraSempre off, the note prints the number it already has.
                if (layout.numeraSempre || (controla.isNull() && layout.controlaNuloNumera) ||
                    (!controla.isNull() && controla.toDouble() == 0)) {
                    const bool abriu = layout.blocoAntecipado && !db.InTransaction();
                    if (abriu) db.StartTransaction();
                    // The first draw opens the run's transaction and later notes join it, so the
                    // sequence lock is held until the job is closed.
                    if (layout.numeracaoDaExecucao && !db.InTransaction()) {
                        db.StartTransaction();
                        transacaoDaExecucao = true;
                    }
                    try {
                        const double empresa = Numero(*notas, "CODIGO_EMPRESA");
                        // Kept in a variable because constData() points into it and must stay
                        // valid during the call.
                        const QByteArray marca = layout.marcaNumero.toUtf8();
                        n.numero = formulario::ProximoNumeroFormulario(db, empresa, marca.isEmpty() ? nullptr : marca.constData());
                        if (layout.numeracaoDaExecucao) {
                            // The sequence is written only after the print: go on from the run's last number.
                            const auto anterior = ultimoNumero.find(empresa);
                            // If the first note got 101 and the unwritten sequence yields 101
                            // again for the second, max(101, 101 + 1) makes it 102. Without this
                            // both notes would carry the same number.
                            if (anterior != ultimoNumero.end()) n.numero = std::max(n.numero, anterior->second + 1);
                            ultimoNumero[empresa] = n.numero;
                        }
                        alocado = true;
                        // Comes after the number is remembered, so the next note counts on from
                        // the drawn number and not from the adjusted one.
                        if (layout.ajustaNumero) n.numero = layout.ajustaNumero(n.numero);
                        if (layout.blocoAntecipado) {
                            // This variant records and commits the number before the note is drawn
                            // on the form, so a later failure does not take it back. Clearing
                            // alocado and setting gravada keeps the steps below from releasing the
                            // numbering or writing the note again.
                            GravaNotaNumerada(Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"), n.numero,
                                              Numero(*notas, "CODIGO_EMPRESA"),
                                              layout.gravaUF ? QVariant(Texto(*notas, "UF_CLIENTE")) : QVariant(), layout.marcaBloco,
                                              layout.marcaBlocoInteiro);
                            db.Commit();
                            alocado = false;
                            gravada = true;
                        }
                    } catch (...) {
                        // Lock, number and block go back together.
                        if (layout.blocoAntecipado) {
                            if (db.InTransaction()) db.Rollback();
                            alocado = false;
                        }
                        throw;
                    }
                }
            }
            // True for a note not yet printed or recorded that either has a newly drawn number or,
            // with gravaGuardada, has a stored one.
            const bool grava = !impressa && !gravada && (alocado || (layout.gravaGuardada && !semNumero));
            // The form object is shared by all notes, so its line and item counters must start
            // again before each one.
            p.linha = 0;
            p.itens = 0;
            imprime(n);
            // The note is written as printed only while its job can still be handed over.
            rd.ConfereDestino();
            // One branch of this chain runs per note, and the first matching option wins. The
            // layout's own block comes first and, unlike the others, also runs for a note that was
            // printed before.
            if (layout.blocoProprio) {
                formulario::LiberaNumeracao(db);
                if (!preview && !semNumero) {
                    const double chave = Numero(*notas, "SEQUENCIAL_NOTA_SAIDA");
                    // Key and number are copied into the queued write, because by the time it runs
                    // the query has moved on and n no longer exists. The layout is held by
                    // reference and outlives the run.
                    if (proprio)
                        adiadas.push_back([&layout, chave, numero = n.numero] { layout.blocoProprio(chave, numero); });
                    else
                        layout.blocoProprio(chave, n.numero);
                }
            } else if (layout.blocoSituacao) {
                formulario::LiberaNumeracao(db);
                if (!impressa && !preview) GravaSituacaoImpressa(Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"), layout.marcaBloco);
            } else if (layout.numeracaoDaExecucao) {
                // Queues GravaNotaNumerada because it does not commit: the notes of the run are
                // then committed together in fechaEGrava. The empty QVariant leaves the state
                // column untouched.
                if (grava)
                    adiadas.push_back([chave = Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"), numero = n.numero,
                                       empresa = Numero(*notas, "CODIGO_EMPRESA"), marca = layout.marcaBloco,
                                       inteira = layout.marcaBlocoInteiro] {
                        GravaNotaNumerada(chave, numero, empresa, QVariant(), marca, inteira);
                    });
            } else if (gravada) {
            } else if (!grava) {
                // There is nothing to record for this note, so the numbering is released instead
                // of being held into the next one.
                formulario::LiberaNumeracao(db);
            } else if (!impressa && proprio) {
                formulario::LiberaNumeracao(db);
                adiadas.push_back([chave = Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"), numero = n.numero,
                                   empresa = Numero(*notas, "CODIGO_EMPRESA"), marca = layout.marcaBloco] {
                    GravaNotaImpressa(chave, numero, empresa, false, marca);
                });
            } else if (!impressa && !preview)
                GravaNotaImpressa(Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"), n.numero, Numero(*notas, "CODIGO_EMPRESA"),
                                  alocado || layout.numeracao == TNumeracaoAvulsa::Alocada, layout.marcaBloco);
            else
                formulario::LiberaNumeracao(db);
        } catch (...) {
            // Nothing of the failed note is written or printed; the notes before it still print.
            if (alocado && !layout.numeracaoDaExecucao) formulario::LiberaNumeracao(db);
            // A failure on the first note leaves nothing worth printing, so the job and the run's
            // transaction are undone. Otherwise only the pages from the failed note on are
            // dropped: if it starts on page 3, pages 1 and 2 are still printed and recorded.
            if (primeira <= 1) {
                rd.Cancela();
                desfazExecucao();
            } else {
                rd.DescartaPaginasDesde(primeira);
                fechaEGrava();
                gravacao.Entregue();  // the notes before it were handed over
            }
            throw;
        }
        notas->Next();
        // The page break comes only when another note follows, so the job does not end in a blank
        // page and the next pass finds its own first page in PaginaAtual.
        if (!notas->Eof()) rd.Novapagina();
    }
    notas->Close();
    // Also reached when the selection is empty; the job is then closed without a note and the
    // queue has nothing to write.
    fechaEGrava();
    gravacao.Entregue();
}

}  // namespace

// Sends the listed notes to the routine of their company. Returning normally means no routine was
// found and the caller should go on with its own form; after a routine has run, Abort stops the
// caller so that the notes are not printed twice. One company is chosen for the whole list: with
// notes of companies 1 and 3, the routine of 3 gets them all.
void DespachaPorEmpresa(ui::Component* owner, textprint::TRDprint* rd, const std::map<int, TRotinaAvulsa>& destinos) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Empresa"));
    q.SQL().SetText(QStringLiteral("SELECT MAX(codigo_empresa) codigo_empresa FROM velda_mat.nota_saida "
                                   "WHERE sequencial_nota_saida in (select numero from velda.clausula_in where chave = 0)"));
    q.Open();
    const data::Field* empresa = q.FieldByName(QStringLiteral("codigo_empresa"));
    // MAX over no rows still returns one row, with a null in it, so an empty list shows up here
    // and not as the end of the data.
    if (empresa->IsNull()) return;
    const auto destino = destinos.find(empresa->AsInteger());
    if (destino == destinos.end()) return;
    q.Close();
    destino->second(owner, rd);
    rtl::Abort();
}

// Puts a point after the first digit: "5102" becomes "5.102". At most 15 characters follow the
// point, and a blank code gives an empty text.
QString Cfop(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return QString();
    return c.left(1) + QLatin1Char('.') + c.mid(1, 15);
}

// Cuts the document by position, so it must come without punctuation. For type 'J', 12345678000190
// becomes 12.345.678/0001-90; any other type gets the shorter mask, so 12345678901 becomes
// 123.456.789-01. The length is not checked: an empty document leaves only the separators. With
// estrangeiro, type 'E' gets a row of zeros instead.
QString DocumentoCliente(const data::Dataset& n, bool estrangeiro) {
    const QString tipo = Texto(n, "TIPO_PESSOA");
    if (estrangeiro && tipo == QLatin1String("E")) return QStringLiteral("00.000.000/0000-00");
    const QString d = Texto(n, "CGC_CLIENTE");
    if (tipo == QLatin1String("J"))
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
               d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

// SqlNotas turns freight type 'C' into '1' and everything else into '2'. The sentence appears only
// for '1' with a freight above zero; otherwise the text is empty.
QString LinhaCif(const data::Dataset& n) {
    const double frete = Numero(n, "FRETE");
    if (Texto(n, "TIPO_FRETE") != QLatin1String("1") || frete <= 0) return QString();
    return kClausulaCif + rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete);
}

// The counterpart of LinhaCif: the freight box shows the amount only for type '2'. For other types
// it shows a fixed "0,00", whatever the number settings are.
QString FreteCaixa(const data::Dataset& n) {
    if (Texto(n, "TIPO_FRETE") == QLatin1String("2"))
        return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), Numero(n, "FRETE"));
    return QStringLiteral("0,00");
}

// Cuts at fixed widths without regard to words. "ABCDEFGHIJ" with width 4 and three pieces gives
// "ABCD", "EFGH" and "IJ"; with two pieces "IJ" is lost. Empty pieces are left out, so the list
// may be shorter than pecas and callers must check its size before indexing.
QStringList Pedacos(const QString& texto, int largura, int pecas) {
    QStringList r;
    for (int i = 0; i < pecas; ++i) {
        const QString pedaco = texto.mid(i * largura, largura);
        if (!pedaco.isEmpty()) r << pedaco;
    }
    return r;
}

}  // namespace avulsa
