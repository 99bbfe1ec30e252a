/*
 * Lists the freight bills of one company and period, validates each one before it is posted, and
 * moves bills between pending (P), printed (I) and cancelled (C). FiltrarTipo binds the filter
 * panel's values and reopens Q_Fretes, whose events then set defaults, button states and checks.
 * Q_Parametros steers many of those branches, so it is opened before the list. Status changes
 * bypass the dataset, through package calls and direct updates that commit themselves, so the list
 * is reopened afterwards. Release for emission first collects title data in members of the form,
 * then runs GERA_NOTA with them bill by bill.
 */
#include "logistics/freight/U_Fretes_CTRC.h"

#include <algorithm>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "logistics/freight/U_ManifestoCarga.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// FormCreate points this at the new form and the destructor clears it, so it is null until a form
// has been created. With two lists alive it names the one created last.
TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

// The bill's own columns the list writes back: the key and LIBERADO only on insert.
const char* const ColunasGravadas[] = {"CODIGO_EMPRESA",
                                       "NUMERO_CTRC",
                                       "SERIE",
                                       "DATA_EMISSAO",
                                       "SITUACAO_CTE",
                                       "QUEMPAGA",
                                       "TIPO_FRETE",
                                       "TIPO_PRECO",
                                       "ID_PRECO_FRETE",
                                       "CODIGO_FRETE",
                                       "ID_NATUREZA_CARGA",
                                       "QTDE_VOLUMES",
                                       "ESPECIE",
                                       "PESO_FATURA",
                                       "PESO_FRETE",
                                       "M3_LITROS",
                                       "TOTAL_FATURA",
                                       "UNIDADE_MEDIDA",
                                       "VALOR_SUBTOTAL",
                                       "VALOR_SEC_CAT",
                                       "VALOR_DESPESAS",
                                       "VALOR_PEDAGIO",
                                       "VALOR_OUTROS",
                                       "VALOR_TOTAL",
                                       "BASE_CALCULO",
                                       "ALIQUOTA",
                                       "ALIQUOTA_REDUCAO",
                                       "VALOR_ICMS",
                                       "SITUACAO_TRIBUTACAO_ICMS",
                                       "CODIGO_NATUREZA_OPERACAO",
                                       "MARCA_VEICULO",
                                       "PLACA",
                                       "UF_PLACA",
                                       "PLACA_CARRETA",
                                       "CODIGO_VEICULO",
                                       "ID_CIDADE_PLACA",
                                       "CODIGO_MOTORISTA",
                                       "TRANSPORTADORA",
                                       "TIPO_VIAGEM",
                                       "ID_VIAGEM_TRANSPORTADORA",
                                       "DATA_RETORNO",
                                       "DATA_PREVISAO_ENTREGA",
                                       "ID_ENTIDADE_REMETENTE",
                                       "ID_ENTIDADE_DESTINATARIO",
                                       "ID_ENTIDADE_CONSIGNATARIO",
                                       "PROPRIEDADE_RURAL_REMETENTE",
                                       "PROPRIEDADE_RURAL_DESTINATARIO",
                                       "ID_PROPRIEDADE_REMETENTE",
                                       "ID_PROPRIEDADE_DESTINATARIO",
                                       "ENDERECO_DESTINATARIO",
                                       "CIDADE_DESTINATARIO",
                                       "UF_DESTINATARIO",
                                       "ENDERECO_CONSIGNATARIO",
                                       "CIDADE_CONSIGNATARIO",
                                       "UF_CONSIGNATARIO",
                                       "SERIE_NF_TRANSPORTADA",
                                       "EMISSAO_NF_TRANSPORTADA",
                                       "TOTAL_NF_TRANSPORTADA",
                                       "MODELO_NF_TRANSPORTADA",
                                       "NOTA_PROPRIA",
                                       "NOTA_SAIDA_TRANSPORTADA",
                                       "SEQUENCIAL_NOTA_SAIDA",
                                       "NUMERO_RNTRC",
                                       "SEGURADORA",
                                       "NUMERO_APOLICE",
                                       "AVERBACAO",
                                       "RESPONSAVEL_SEGURO",
                                       "TIPO_CONHECIMENTO",
                                       "TIPO_SERVICO",
                                       "OBSERVACAO",
                                       "EMPRESA_ORIGEM_FRETE",
                                       "ID_CIDADE_COLETA",
                                       "ID_CIDADE_ENTREGA",
                                       "USUARIO_CANCELAMENTO"};

// Picks the columns that an insert stores as 0 when the field is null. The list is wider than
// amounts: it also holds the rate ALIQUOTA and the two rural property flags. A column left out of
// it is inserted as null when nothing was entered.
bool Dinheiro(const QString& c) {
    static const QStringList nvl{QStringLiteral("VALOR_SUBTOTAL"),
                                 QStringLiteral("VALOR_SEC_CAT"),
                                 QStringLiteral("VALOR_DESPESAS"),
                                 QStringLiteral("VALOR_PEDAGIO"),
                                 QStringLiteral("VALOR_OUTROS"),
                                 QStringLiteral("VALOR_TOTAL"),
                                 QStringLiteral("BASE_CALCULO"),
                                 QStringLiteral("ALIQUOTA"),
                                 QStringLiteral("VALOR_ICMS"),
                                 QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"),
                                 QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO")};
    return nvl.contains(c);
}

// The value a column is written with; comNvl on insert.
QString ValorGravado(const QString& c, bool comNvl) {
    // The code is stored without decimals, so a field value of 5102.01 is written as 5102. The
    // parameter inside TRUNC keeps the field's name, which is how the update object finds the
    // value to bind.
    if (c == QLatin1String("CODIGO_NATUREZA_OPERACAO"))
        return QStringLiteral("TRUNC(:CODIGO_NATUREZA_OPERACAO)");
    // Cutting off the time is what makes the period filter work: FiltrarTipo ends its range at
    // midnight of the last day, so a bill stored with 15:30 on that day would fall outside the
    // BETWEEN.
    if (c == QLatin1String("DATA_EMISSAO")) return QStringLiteral("TRUNC(:DATA_EMISSAO)");
    // Null becomes 0 on insert and on update alike, unlike the columns of Dinheiro, which are only
    // converted on insert.
    if (c == QLatin1String("CODIGO_FRETE")) return QStringLiteral("NVL(:CODIGO_FRETE, 0)");
    // In SqlFretes the name UF_PLACA belongs to the state of the joined city, while the bill's own
    // column comes out as UF_PLACA_V. The parameter must use the second name, or saving a bill
    // would replace its stored state with that of the city.
    if (c == QLatin1String("UF_PLACA")) return QStringLiteral(":UF_PLACA_V");
    // With VALOR_PEDAGIO null, an insert is built with NVL(:VALOR_PEDAGIO, 0) and stores 0, while
    // an update is built with plain :VALOR_PEDAGIO and stores the null.
    if (comNvl && Dinheiro(c)) return QStringLiteral("NVL(:%1, 0)").arg(c);
    return QLatin1Char(':') + c;
}

// Builds two parallel lists, so column and value must be added in the same order. Each name in
// ColunasGravadas also has to be a field of SqlFretes, since the parameters are filled from the
// fields. SITUACAO is not written here: a new bill gets whatever the database gives that column.
QString SqlInsert() {
    QStringList colunas{QStringLiteral("ID_FRETE_CTRC"), QStringLiteral("LIBERADO")};
    QStringList valores{QStringLiteral(":ID_FRETE_CTRC"), QStringLiteral(":LIBERADO")};
    for (const char* c : ColunasGravadas) {
        colunas << QString::fromLatin1(c);
        valores << ValorGravado(QString::fromLatin1(c), true);
    }
    return QStringLiteral("INSERT INTO VELDA_PEC.FRETE_CTRC (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Updates the shared columns plus the two change marks that Q_FretesBeforePost fills for an edit.
// LIBERADO and SITUACAO are left out, so saving an edited bill cannot alter its release or its
// status; those change through the separate statements further down.
QString SqlModify() {
    QStringList sets;
    for (const char* c : ColunasGravadas)
        sets << QString::fromLatin1(c) + QStringLiteral(" = ") + ValorGravado(QString::fromLatin1(c), false);
    sets << QStringLiteral("ALTERADO = :ALTERADO")
         << QStringLiteral("USUARIO_ALTERACAO = :USUARIO_ALTERACAO");
    // The OLD_ prefix asks the update object for the value the key had when the row was read, so
    // the row is found by its stored key.
    return QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral("\n WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
}

// The query is wrapped as X so that the outer level can sort or filter by the aliases, such as
// NOME_REMETENTE, as if they were columns. The inner joins demand a sender, a recipient, a cargo
// nature and both the collection and delivery cities: a bill lacking one of them would not be
// listed. Q_FretesBeforePost refuses to save a bill without those five. The other tables are outer
// joined because their keys may be null.
const char* const SqlFretes =
    "SELECT * FROM (\n"
    "SELECT F.ID_FRETE_CTRC, F.CODIGO_EMPRESA, F.NUMERO_CTRC, F.SERIE, F.SITUACAO, F.LIBERADO, "
    "F.SITUACAO_CTE,\n"
    "       F.QUEMPAGA, F.TIPO_FRETE, F.TIPO_PRECO, F.ID_PRECO_FRETE, F.CODIGO_FRETE, F.ID_NATUREZA_CARGA,\n"
    "       F.QTDE_VOLUMES, F.ESPECIE, F.PESO_FATURA, F.PESO_FRETE, F.M3_LITROS, F.TOTAL_FATURA, "
    "F.UNIDADE_MEDIDA,\n"
    "       F.VALOR_SEC_CAT, F.VALOR_DESPESAS, F.VALOR_PEDAGIO, F.VALOR_OUTROS, F.ALIQUOTA, "
    "F.ALIQUOTA_REDUCAO,\n"
    "       F.VALOR_ICMS, F.SITUACAO_TRIBUTACAO_ICMS, F.MARCA_VEICULO, F.PLACA, F.PLACA_CARRETA, "
    "F.CODIGO_VEICULO,\n"
    "       F.ID_CIDADE_PLACA, F.CODIGO_MOTORISTA, F.TRANSPORTADORA, F.TIPO_VIAGEM, "
    "F.ID_VIAGEM_TRANSPORTADORA,\n"
    "       F.DATA_RETORNO, F.DATA_PREVISAO_ENTREGA, F.DATA_INCLUSAO, F.ID_ENTIDADE_REMETENTE,\n"
    "       F.ID_ENTIDADE_DESTINATARIO, F.ID_ENTIDADE_CONSIGNATARIO, F.ID_PROPRIEDADE_REMETENTE,\n"
    "       F.ID_PROPRIEDADE_DESTINATARIO, F.ENDERECO_DESTINATARIO, F.CIDADE_DESTINATARIO, "
    "F.UF_DESTINATARIO,\n"
    "       F.ENDERECO_CONSIGNATARIO, F.CIDADE_CONSIGNATARIO, F.UF_CONSIGNATARIO, F.SERIE_NF_TRANSPORTADA,\n"
    "       F.EMISSAO_NF_TRANSPORTADA, F.TOTAL_NF_TRANSPORTADA, F.MODELO_NF_TRANSPORTADA, F.NOTA_PROPRIA,\n"
    "       F.SEQUENCIAL_NOTA_SAIDA, F.NUMERO_RNTRC, F.SEGURADORA, F.NUMERO_APOLICE, F.AVERBACAO,\n"
    "       F.RESPONSAVEL_SEGURO, F.TIPO_CONHECIMENTO, F.TIPO_SERVICO, F.OBSERVACAO, "
    "F.EMPRESA_ORIGEM_FRETE,\n"
    "       F.ID_CIDADE_COLETA, F.ID_CIDADE_ENTREGA, F.USUARIO_INCLUSAO, F.USUARIO_CANCELAMENTO, "
    "F.ALTERADO,\n"
    "       F.USUARIO_ALTERACAO, F.SEQUENCIAL_NOTA_ENTRADA, F.SEQUENCIAL_NOTA_SAIDA_FRETE,\n"
    // The day, the two-decimal values and the rural flags (default 0) as the table keeps them, so
    // that the fields keep the columns' types for a new row.
    "       F.DATA_EMISSAO, F.VALOR_SUBTOTAL, F.VALOR_TOTAL, F.BASE_CALCULO,\n"
    "       F.PROPRIEDADE_RURAL_REMETENTE, F.PROPRIEDADE_RURAL_DESTINATARIO,\n"
    "       F.CODIGO_NATUREZA_OPERACAO,\n"
    "       DECODE(F.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR,\n"
    "       DECODE(F.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') "
    "DESCRICAO_UNIDADE,\n"
    "       F.UF_PLACA UF_PLACA_V,\n"
    "       NVL(NVL(F.NOTA_SAIDA_TRANSPORTADA, NS.NOTA_SAIDA), 0) NOTA_SAIDA_TRANSPORTADA,\n"
    "       ER.RAZAO_SOCIAL NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE,\n"
    "       CER.DESCRICAO CID_REMETENTE, ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE,\n"
    "       ER.RG_INSCRICAO RG_INSC_REMETENTE,\n"
    "       ED.RAZAO_SOCIAL NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN,\n"
    "       CED.DESCRICAO CID_DESTIN, ED.UF UF_DESTIN, ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO,\n"
    "       ED.RG_INSCRICAO RG_INSC_DESTINATARIO,\n"
    "       EC.RAZAO_SOCIAL NOME_CONSIGNATARIO, EC.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO,\n"
    "       EC.RG_INSCRICAO RG_INSC_CONSIGNATARIO,\n"
    "       NC.DESCRICAO DESCRICAO_NATUREZA,\n"
    "       NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,\n"
    "       CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA,\n"
    "       CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA, CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA,\n"
    "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,\n"
    "       T.CIDADE CIDADE_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, EM_T.TELEFONE "
    "TELEFONE_TRANSPORTADORA,\n"
    "       M.NOME NOME_MOTORISTA, EM.RG_INSCRICAO CNH_MOTORISTA, M.CPF CPF_MOTORISTA,\n"
    "       EM.RG_INSCRICAO RG_MOTORISTA, EM.TELEFONE FONE_MOTORISTA,\n"
    "       SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(F.CODIGO_VEICULO), 1, 30) DESCRICAO_VEICULO\n"
    "  FROM VELDA_PEC.FRETE_CTRC F\n"
    "  JOIN VELDA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CER ON CER.ID_CIDADE = ER.CODIGO_CIDADE\n"
    "  JOIN VELDA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CED ON CED.ID_CIDADE = ED.CODIGO_CIDADE\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO\n"
    "  JOIN VELDA_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA\n"
    "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CP ON CP.ID_CIDADE = F.ID_CIDADE_PLACA\n"
    "  JOIN VELDA_FIN.CIDADE CC ON CC.ID_CIDADE = F.ID_CIDADE_COLETA\n"
    "  JOIN VELDA_FIN.CIDADE CE ON CE.ID_CIDADE = F.ID_CIDADE_ENTREGA\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE EM_T ON EM_T.ID_ENTIDADE = T.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = F.CODIGO_MOTORISTA\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
    "F.SITUACAO_TRIBUTACAO_ICMS\n"
    " WHERE F.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND F.SITUACAO IN (:PENDENTES, :IMPRESSOS, :CANCELADOS)\n"
    "   AND F.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    ") X\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    " ORDER BY NUMERO_CTRC, DATA_EMISSAO\n";

QString Texto(const data::Dataset& q, const QString& campo) {
    return q.FieldByName(campo)->AsString();
}

// Text made only of spaces counts as empty, but a 0 counts as filled. An invoice total of 0
// therefore passes a check made with this function.
bool Vazio(const data::Dataset& q, const QString& campo) {
    const data::Field* f = q.FieldByName(campo);
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Present and not 0.
bool Informado(const data::Dataset& q, const QString& campo) {
    // Meant for ids, where 0 is no valid choice: a field holding 0 is refused here although Vazio
    // accepts it. The blank test stands before AsFloat, so blank text is never converted to a
    // number.
    const data::Field* f = q.FieldByName(campo);
    return !f->IsNull() && !f->AsString().trimmed().isEmpty() && f->AsFloat() != 0;
}

void Informa(const QString& texto, ui::TMsgDlgType tipo = ui::mtInformation) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Any answer other than Yes, closing the box included, counts as a refusal.
bool Pergunta(const QString& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// A block of the freight package for one bill, committed on its own.
void ExecutaPacote(const QString& rotina, const QVariant& id) {
    // The routine's name is joined into the block because an identifier cannot be a bound
    // parameter; callers pass fixed names, while the bill's id is bound. The COMMIT inside the
    // block ends the session's open transaction, so work that must stay undoable may not be
    // pending when this runs.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("BEGIN\n  VELDA_PEC.PKG_FRETE_CTRC.") + rotina +
                    QStringLiteral("(:ID_FRETE_CTRC);\n  COMMIT;\nEND;"));
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
    q.ExecSQL();
}

// Runs one statement on one bill and commits it immediately. The text must contain the parameter
// :ID_FRETE_CTRC, as it is looked up by that name.
void Executa(const QString& sql, const QVariant& id) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Reads the first column of the first row without testing for an empty result, so the statement
// has to be one that returns a row in every case, as a SELECT COUNT(*) without grouping does.
int Contagem(const QString& sql, const QVariant& id) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
    q.Open();
    return q.Fields(0)->AsInteger();
}

const QString MensagemSemSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !");
const QString MensagemSemNotas = QStringLiteral(
    "Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!");

// Counts in the database rather than from the list, which carries no column for the notes.
int NotasTransportadas(const QVariant& id) {
    return Contagem(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"),
        id);
}

}  // namespace

// Builds the queries, the toolbar and the controls, but opens no query itself. Opening is left to
// FormShow, when the company, the dates and the parameters the list depends on are known.
TF_Fretes_CTRC::TF_Fretes_CTRC(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Fretes_CTRC")),
      Q_Fretes(&Data_Base(), "Q_Fretes"),
      upd_Fretes("upd_Fretes"),
      DS_Fretes(&Q_Fretes),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_LiberaCTRC(&Data_Base(), "Q_LiberaCTRC"),
      Q_PropriedadeRural(&Data_Base(), "Q_PropriedadeRural"),
      Q_Verifica_Coligada(&Data_Base(), "Q_Verifica_Coligada"),
      Q_Terceiros(&Data_Base(), "Q_Terceiros"),
      Q_Relatorio(&Data_Base(), "Q_Relatorio"),
      Q_Imprime(&Data_Base(), "Q_Imprime") {
    SetCaption(QStringLiteral("Conhecimento de Transportes Rodoviário de Cargas"));
    SetClientWidth(1000);
    SetClientHeight(520);

    PreparaImpressao();
    Q_Fretes.SQL().SetText(QString::fromUtf8(SqlFretes));
    // Posted and deleted rows stay in the dataset's cache until ApplyUpdates sends them. The list
    // is a join of many tables, so the three statements of upd_Fretes say how a row is written
    // back to FRETE_CTRC alone.
    Q_Fretes.SetCachedUpdates(true);
    upd_Fretes.InsertSQL().SetText(SqlInsert());
    upd_Fretes.ModifySQL().SetText(SqlModify());
    upd_Fretes.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC"));
    Q_Fretes.SetUpdateObject(&upd_Fretes);
    // The handlers are attached before any opening, so the first one already gets its formats and
    // button states.
    Q_Fretes.AfterOpen = [this](data::Dataset& d) { Q_FretesAfterOpen(d); };
    Q_Fretes.AfterScroll = [this](data::Dataset& d) { Q_FretesAfterScroll(d); };
    Q_Fretes.AfterInsert = [this](data::Dataset& d) { Q_FretesAfterInsert(d); };
    Q_Fretes.BeforePost = [this](data::Dataset& d) { Q_FretesBeforePost(d); };

    // Only companies the user may work with are offered. The code is padded to two digits inside
    // the displayed text, so sorting by that text puts company 02 before company 10.
    Q_Empresa.SQL().SetText(
        QStringLiteral("SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL "
                       "RAZAO_SOCIAL, UF, CIDADE,\n"
                       "       RAMO_ATIVIDADE\n"
                       "  FROM VELDA_FIS.EMPRESA\n"
                       " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                       " ORDER BY 2"));
    // One row of parameters for a company. The join to the supplier is an inner one: a company
    // whose FORNECEDOR_FRETE matches no supplier gives no row, and Parametro then answers null for
    // every field, so UtilizaCTe is false.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR,\n"
        "       P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE,\n"
        "       P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE\n"
        "  FROM VELDA_VEN.PARAMETROS P\n"
        "  JOIN VELDA_MAT.FORNECEDOR F ON P.FORNECEDOR_FRETE = F.CODIGO_FORNECEDOR\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    // Tax numbers are compared by their digits only.
    Q_Verifica_Coligada.SQL().SetText(QStringLiteral(
        "SELECT F.ID_FRETE_CTRC\n"
        "  FROM VELDA_PEC.FRETE_CTRC F\n"
        "  JOIN VELDA_VEN.ENTIDADE P\n"
        "    ON P.ID_ENTIDADE = DECODE(F.QUEMPAGA, 0, F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO)\n"
        "  JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "  JOIN VELDA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = PA.FORNECEDOR_TITULO_FRETE\n"
        "  JOIN VELDA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FO.ID_ENTIDADE\n"
        " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIS.EMPRESA E\n"
        "                WHERE TRANSLATE(E.CGC, '0123456789./-', '0123456789') =\n"
        "                      TRANSLATE(P.CPF_CNPJ, '0123456789./-', '0123456789'))\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIS.EMPRESA E\n"
        "                WHERE TRANSLATE(E.CGC, '0123456789./-', '0123456789') =\n"
        "                      TRANSLATE(EF.CPF_CNPJ, '0123456789./-', '0123456789'))"));
    // The payer is found as in Q_Verifica_Coligada, but here it must match no company, and the
    // company's parameters must ask for a receivable. As one query needs the match and the other
    // its absence, a bill never satisfies both. A payer without a tax number matches nothing and
    // counts as a third party.
    Q_Terceiros.SQL().SetText(QStringLiteral(
        "SELECT F.ID_FRETE_CTRC\n"
        "  FROM VELDA_PEC.FRETE_CTRC F\n"
        "  JOIN VELDA_VEN.ENTIDADE P\n"
        "    ON P.ID_ENTIDADE = DECODE(F.QUEMPAGA, 0, F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO)\n"
        "  JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        "   AND PA.GERAR_RECEBER_FRETE_TERCEIRO = 1\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.EMPRESA E\n"
        "                    WHERE TRANSLATE(E.CGC, '0123456789./-', '0123456789') =\n"
        "                          TRANSLATE(P.CPF_CNPJ, '0123456789./-', '0123456789'))"));
    // Used as a store for the statement: the callers read its text and run it through Executa,
    // which binds the id and commits.
    Q_LiberaCTRC.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"));
    // The property of a party: its city by the postal code, its own tax number or else the owner's.
    Q_PropriedadeRural.SQL().SetText(QStringLiteral(
        "SELECT P.NOME \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\",\n"
        "       P.ENDERECO || ' ' || P.NUMERO \"Endereco\", P.INSCRICAO_PRODUTOR \"Inscricao\",\n"
        "       NVL(P.CNPJ, E.CPF_CNPJ) \"CPF\"\n"
        "  FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
        "  LEFT JOIN VELDA_FIN.CEP CP ON CP.CEP = P.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE C ON C.ID_CIDADE = CP.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE P.SEQUENCIAL_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"));

    B_Print->SetHint(QStringLiteral("Imprime o Frete"));
    auto barra = [this](const QString& nome, const QString& caption) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, QString());
    };
    B_Visualiza = barra(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Visualiza->SetHint(QStringLiteral("Visualiza o frete"));
    B_Cancela = barra(QStringLiteral("B_Cancela"), QStringLiteral("&Cancelar"));
    B_Libera = barra(QStringLiteral("B_Libera"), QStringLiteral("&Liberar"));
    SpeedButton1 = barra(QStringLiteral("SpeedButton1"), QStringLiteral("&Manifesto"));
    // Both manifest buttons start disabled and are enabled by Q_FretesAfterScroll once the focused
    // bill is a printed one.
    SpeedButton1->SetEnabled(false);
    SpeedButton2 = barra(QStringLiteral("SpeedButton2"), QStringLiteral("&Imprime Manifesto"));
    SpeedButton2->SetEnabled(false);
    SpeedButton2->SetWidth(132);
    SpeedButton2->SetHint(QStringLiteral("Imprime relatório de conferência"));
    b_liberar_emissao = barra(QStringLiteral("b_liberar_emissao"), QStringLiteral("Libera&r p/ Emissão"));
    // The release button is as wide as its longer caption.
    b_liberar_emissao->SetWidth(160);

    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"), this);
    Panel_Filtro->SetAlign(ui::alTop);
    Panel_Filtro->SetHeight(56);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, Panel_Filtro);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Empresa"), 8, 6);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), Panel_Filtro);
    DBLookupComboBox1->SetBounds(8, 23, 360, 21);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // Choosing a company reloads the bills straight away; its parameters are reread when the focus
    // leaves the box.
    DBLookupComboBox1->OnClick = [this](ui::Component& s) { DBLookupComboBox1CloseUp(s); };
    DBLookupComboBox1->OnExit = [this](ui::Component& s) { DBLookupComboBox1Exit(s); };
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Periodo"), 380, 6);
    DateTimeEdit1 = new ui::DateEdit(this, QStringLiteral("DateTimeEdit1"), Panel_Filtro);
    DateTimeEdit1->SetBounds(380, 23, 90, 21);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("a"), 476, 26);
    DateTimeEdit2 = new ui::DateEdit(this, QStringLiteral("DateTimeEdit2"), Panel_Filtro);
    DateTimeEdit2->SetBounds(490, 23, 90, 21);
    DateTimeEdit2->OnExit = [this](ui::Component& s) { DateTimeEdit2Exit(s); };
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel_Filtro);
    GroupBox1->SetCaption(QStringLiteral("Situação"));
    GroupBox1->SetBounds(596, 2, 330, 48);
    auto caixa = [this](const QString& nome, const QString& texto, int x, ui::TColor cor, bool marcada) {
        auto* c = new ui::CheckBox(this, nome, GroupBox1);
        c->SetCaption(texto);
        c->SetBounds(x, 20, 100, 19);
        c->SetFontColor(cor);
        c->SetFontStyle(ui::FontStyles(ui::fsBold));
        // The initial state is set before OnClick is attached, so ticking the box here cannot run
        // FiltrarTipo while the form is still being built.
        c->SetChecked(marcada);
        c->OnClick = [this](ui::Component& s) { cbPendentesClick(s); };
        return c;
    };
    cbPendentes = caixa(QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"), 10, ui::clBlue, true);
    cbImpressos =
        caixa(QStringLiteral("cbImpressos"), QStringLiteral("Impressos"), 115, ui::clWindowText, false);
    cbCancelados = caixa(QStringLiteral("cbCancelados"), QStringLiteral("Cancelados"), 220, ui::clRed, false);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Fretes);
    DBGrid1->SetReadOnly(true);
    // Row selection with several rows feeds Selecionados, on which cancelling, deleting and
    // releasing work.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect | ui::dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"NUMERO_CTRC", "Número", 57}, Coluna{"DATA_EMISSAO", "Emissão", 78},
          Coluna{"NOME_REMETENTE", "Remetente", 279}, Coluna{"NOME_DESTINATARIO", "Destinatário", 258},
          Coluna{"PESO_FRETE", "Peso Frete", 70}, Coluna{"VALOR_TOTAL", "Valor Total", 65},
          Coluna{"PAGO_PAGAR", "Tipo", 55}, Coluna{"SEQUENCIAL_ROMANEIO", "Romaneio", 57}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Title.Alignment = int(ui::taCenter);
        col->Width = c.largura;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    // A double click edits the focused bill, but only while the edit button is enabled. The grid
    // is passed on as sender, which is none of the buttons B_NovoClick tests for, so it ends in
    // the edit branch.
    DBGrid1->OnDblClick = [this](ui::Component& s) {
        if (B_Altera->Enabled()) B_AlteraClick(s);
    };

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    B_Libera->OnClick = [this](ui::Component& s) { B_LiberaClick(s); };
    b_liberar_emissao->OnClick = [this](ui::Component& s) { b_liberar_emissaoClick(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    B_Visualiza->OnClick = [this](ui::Component& s) { B_PrintClick(s); };
}

// The test keeps a list being destroyed from clearing the pointer of a newer one that has replaced
// it.
TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    if (F_Fretes_CTRC == this) F_Fretes_CTRC = nullptr;
}

// MainTable and the filter table are set after the inherited call and before the form is shown;
// FormShow takes MainTable away for a moment and puts it back.
void TF_Fretes_CTRC::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_Fretes_CTRC = this;
    MainTable = &Q_Fretes;
    SetMaintableFiltro(&Q_Fretes);
    editar_frete = false;
}

// The order matters: the companies are loaded, one is chosen, its parameters are read, and only
// then are the bills opened. Opening them fires Q_FretesAfterScroll, which already asks UtilizaCTe
// how to set the buttons.
void TF_Fretes_CTRC::FormShow(ui::Component& sender) {
    // The list opens below, with its parameters bound.
    MainTable = nullptr;
    TF_EntryGrid2::FormShow(sender);
    MainTable = &Q_Fretes;
    // Keeps the list's statement as it stands before any filter has been worked into it.
    SQL_INICIAL_Filtro = Q_Fretes.SQL().Text();
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1->RefreshList();
    // With editar_frete set, the company and the period already in the panel are kept. Otherwise
    // the list starts on the current company and on today by the server's clock, so a wrong date
    // on the workstation does not matter.
    if (!editar_frete) {
        DBLookupComboBox1->SetKeyValue(EmpresaAtual());
        const QDate hoje = DataHoraServidor().date();
        DateTimeEdit1->SetDate(hoje);
        DateTimeEdit2->SetDate(hoje);
    }
    AbreParametros();
    b_liberar_emissao->SetVisible(UtilizaCTe());
    FiltrarTipo();
}

void TF_Fretes_CTRC::FormDestroy(ui::Component& sender) {
    TF_EntryGrid2::FormDestroy(sender);
}

QVariant TF_Fretes_CTRC::EmpresaEscolhida() const {
    return DBLookupComboBox1->KeyValue();
}

// A closed or empty parameter query gives an invalid value instead of an error. Callers convert
// it, so toInt yields 0 and toString an empty text, and the option counts as switched off or
// unset.
QVariant TF_Fretes_CTRC::Parametro(const QString& campo) const {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return QVariant();
    return Q_Parametros.FieldByName(campo)->Value();
}

bool TF_Fretes_CTRC::UtilizaCTe() const {
    return Parametro(QStringLiteral("UTILIZA_CTE")).toInt() == 1;
}

// Must be called again whenever the company changes, as the parameter is bound only here; the open
// query keeps serving the previous company until then.
void TF_Fretes_CTRC::AbreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaEscolhida());
    Q_Parametros.Open();
}

// Rebinds every parameter and reopens the list, so it also serves as the refresh after bills were
// changed in the database. Reopening drops the position, so callers finish their loops over
// bookmarks first.
void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes.Close();
    const QString branco = QStringLiteral(" ");
    Q_Fretes.ParamByName(QStringLiteral("PENDENTES"))
        ->SetAsString(cbPendentes->Checked() ? QStringLiteral("P") : branco);
    Q_Fretes.ParamByName(QStringLiteral("IMPRESSOS"))
        ->SetAsString(cbImpressos->Checked() ? QStringLiteral("I") : branco);
    Q_Fretes.ParamByName(QStringLiteral("CANCELADOS"))
        ->SetAsString(cbCancelados->Checked() ? QStringLiteral("C") : branco);
    Q_Fretes.ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaEscolhida());
    Q_Fretes.ParamByName(QStringLiteral("DATA_INICIAL"))
        ->SetValue(QDateTime(DateTimeEdit1->Date(), QTime(0, 0)));
    // Midnight of the last day is enough as the upper end, because emission dates are written
    // without a time. A period from the 5th to the 5th finds the bills of the 5th.
    Q_Fretes.ParamByName(QStringLiteral("DATA_FINAL"))
        ->SetValue(QDateTime(DateTimeEdit2->Date(), QTime(0, 0)));
    Q_Fretes.Open();
}

void TF_Fretes_CTRC::cbPendentesClick(ui::Component&) {
    FiltrarTipo();
}

void TF_Fretes_CTRC::DBLookupComboBox1CloseUp(ui::Component&) {
    FiltrarTipo();
}

void TF_Fretes_CTRC::DBLookupComboBox1Exit(ui::Component&) {
    AbreParametros();
}

void TF_Fretes_CTRC::DateTimeEdit2Exit(ui::Component&) {
    FiltrarTipo();
}

// The format gives the three amounts a thousands separator and two decimals, so 1234.5 shows all
// of its cents.
void TF_Fretes_CTRC::Q_FretesAfterOpen(data::Dataset& d) {
    for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
        d.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
}

// Sets the buttons from the focused bill, while most actions work on the whole selection. An
// enabled button therefore says nothing about the other selected rows, which is why the actions
// test each of them again with SelecionadosPermitem. An empty list gives an empty status, neither
// pending nor printed.
void TF_Fretes_CTRC::Q_FretesAfterScroll(data::Dataset& d) {
    const QString s = d.IsEmpty() ? QString() : Texto(d, QStringLiteral("SITUACAO"));
    const bool pendente = s == QLatin1String("P");
    const bool impresso = s == QLatin1String("I");
    B_Exclui->SetEnabled(pendente && !NO_Delete);
    Exclui1->SetEnabled(B_Exclui->Enabled());
    // The caption is more than a label: b_liberar_emissaoClick compares it to decide which way to
    // go. Changing the text here, the ampersand included, requires the same change there.
    b_liberar_emissao->SetCaption(!d.IsEmpty() && d.FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1
                                      ? QStringLiteral("Libera&r p/ Alteração")
                                      : QStringLiteral("Libera&r p/ Emissão"));
    // Without electronic bills the status alone decides: a pending bill can be printed, one that
    // is not pending can be sent back, and a printed one can be cancelled or put on a manifest.
    if (!UtilizaCTe()) {
        B_Print->SetEnabled(pendente);
        B_Libera->SetEnabled(!pendente);
        B_Visualiza->SetEnabled(true);
        for (ui::SpeedButton* b : {B_Cancela, SpeedButton1, SpeedButton2}) b->SetEnabled(impresso);
    } else {
        b_liberar_emissao->SetEnabled(true);
        // When this parameter is 1, viewing, cancelling, sending back and the manifest buttons are
        // off whatever the bill's status. With another value they follow the status, as they do
        // without electronic bills.
        if (Parametro(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).toInt() != 1) {
            B_Print->SetEnabled(pendente);
            B_Libera->SetEnabled(!pendente);
            for (ui::SpeedButton* b : {B_Cancela, SpeedButton1, SpeedButton2}) b->SetEnabled(impresso);
        } else {
            for (ui::SpeedButton* b : {B_Visualiza, B_Cancela, B_Libera, SpeedButton1, SpeedButton2})
                b->SetEnabled(false);
        }
    }
    // The menu entry copies the button, so this must come after the branches that may change it.
    Imprime1->SetEnabled(B_Print->Enabled());
}

// Colours a row by status, in step with the colours of the three boxes in the filter panel: blue
// for pending, black for printed and red for anything else.
void TF_Fretes_CTRC::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    const std::vector<int> selecionados = DBGrid1->SelectedRows.Records();
    const bool marcado =
        std::find(selecionados.begin(), selecionados.end(), a.Cell.RecordIndex) != selecionados.end();
    // Highlighted rows get white text and skip the status colour, which would be hard to read on
    // the selection background. The focused row counts as highlighted only while the grid has the
    // focus; rows of the multiple selection always do.
    if (marcado || ((a.State & ui::gdSelected) && DBGrid1->Focused())) {
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    const QString s = a.FieldValue(QStringLiteral("SITUACAO")).toString();
    if (s == QLatin1String("P"))
        a.Canvas.Font.Color = ui::clBlue;
    else if (s == QLatin1String("I"))
        a.Canvas.Font.Color = ui::clBlack;
    else
        a.Canvas.Font.Color = ui::clRed;
}

void TF_Fretes_CTRC::B_NovoClick(ui::Component& sender) {
    // A fresh detail for every action, released also when the action fails.
    std::unique_ptr<TF_Fretes_CTRC_Detalhe> detalhe(CriaForm<TF_Fretes_CTRC_Detalhe>(this));
    // One handler serves new, edit and delete, told apart by the address of the sender, either the
    // button or its menu entry. Anything else, such as the edit button or the grid, means edit, so
    // a new caller that wants another action needs its own test here.
    if (&sender == B_Novo || &sender == Novo1)
        detalhe->NovoRegistro(&Q_Fretes);
    else if (&sender == B_Exclui || &sender == Exclui1)
        ExcluirFretes();
    else
        detalhe->AlteraRegistro(&Q_Fretes);
}

// The inherited step runs first; an exception from it keeps the detail from opening.
void TF_Fretes_CTRC::B_AlteraClick(ui::Component& sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    B_NovoClick(sender);
}

void TF_Fretes_CTRC::B_ExcluiClick(ui::Component& sender) {
    B_NovoClick(sender);
}

// Hands out a copy of the bookmarks, so the loops can move through the dataset without walking the
// grid's own selection at the same time.
QList<data::TBookmark> TF_Fretes_CTRC::Selecionados() const {
    QList<data::TBookmark> r;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) r << DBGrid1->SelectedRows.Items(i);
    return r;
}

// Returns true when there is nothing to work on, after telling the user, so a caller only has to
// return.
bool TF_Fretes_CTRC::NenhumSelecionado() {
    if (DBGrid1->SelectedRows.Count() > 0) return false;
    Informa(MensagemSemSelecao);
    return true;
}

// Moves to each selected bill and asks the rule, which reads the fields of the current row. It
// stops at the first refusal and names that bill, so the caller changes either the whole selection
// or nothing. With nothing selected it returns true; callers that need a selection test that
// first.
bool TF_Fretes_CTRC::SelecionadosPermitem(const std::function<bool()>& regra) {
    const data::TBookmark atual = Q_Fretes.GetBookmark();
    QString recusado;
    bool achou = false;
    Q_Fretes.DisableControls();
    for (const data::TBookmark& b : Selecionados()) {
        Q_Fretes.GotoBookmark(b);
        if (!regra()) {
            recusado = Texto(Q_Fretes, QStringLiteral("NUMERO_CTRC"));
            achou = true;
            break;
        }
    }
    // The bill focused before the check is focused again, since callers such as
    // SolicitaDadosTitulo read it afterwards.
    if (Q_Fretes.BookmarkValid(atual)) Q_Fretes.GotoBookmark(atual);
    Q_Fretes.EnableControls();
    if (!achou) return true;
    Informa(QStringLiteral("Operação não permitida para o CTRC ") + recusado +
            QStringLiteral("! Verifique a situação dos fretes selecionados."));
    return false;
}

// Deletes the selected bills one at a time, each applied and committed before the next. With no
// selection the loop has nothing to do, and the focused bill is left alone.
void TF_Fretes_CTRC::ExcluirFretes() {
    if (!Pergunta(QStringLiteral("Deseja excluir registro?"))) return;
    // Only pending bills may go; a selection holding another is refused whole.
    if (!SelecionadosPermitem(
            [this] { return Texto(Q_Fretes, QStringLiteral("SITUACAO")) == QLatin1String("P"); }))
        return;
    data::Database& db = Data_Base();
    if (!db.InTransaction()) db.StartTransaction();
    try {
        for (const data::TBookmark& b : Selecionados()) {
            Q_Fretes.GotoBookmark(b);
            Q_Fretes.Delete();
            Q_Fretes.ApplyUpdates();
            // The first commit ends the transaction: the later bills are committed one by one.
            if (db.InTransaction())
                db.Commit();
            else
                db.CommitAtOnce();
        }
    } catch (...) {
        // The failing bill's own delete goes too (the bills committed before it stay deleted).
        db.Rollback();
        Q_Fretes.CancelUpdates();
        throw;
    }
    // The database holds the deletions by now, so the cache drops its pending changes.
    Q_Fretes.CommitUpdates();
}

// Gives a new bill its starting values before the user sees it. The amounts begin at 0 rather than
// null, so sums work from the start, and the bill begins as not released.
void TF_Fretes_CTRC::Q_FretesAfterInsert(data::Dataset& d) {
    auto poe = [&d](const char* campo, const QVariant& v) {
        d.FieldByName(QString::fromLatin1(campo))->SetValue(v);
    };
    poe("NOTA_PROPRIA", 1);
    poe("PROPRIEDADE_RURAL_REMETENTE", 0);
    poe("PROPRIEDADE_RURAL_DESTINATARIO", 0);
    poe("TIPO_VIAGEM", QStringLiteral("I"));
    poe("TIPO_CONHECIMENTO", QStringLiteral("N"));
    poe("SITUACAO_CTE", QStringLiteral("D"));
    poe("TIPO_SERVICO", 0);
    poe("TIPO_FRETE", QStringLiteral("P"));
    for (const char* c :
         {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "VALOR_TOTAL",
          "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE"})
        poe(c, 0);
    poe("LIBERADO", 0);
}

// Never returns: it shows the message, brings the user to the page and field concerned if a detail
// is open, and throws to stop the post. The callers rely on that and go on without a return, so
// everything after a call can assume that the tested field is filled.
void TF_Fretes_CTRC::RecusaGravacao(const QString& mensagem, int tipo, const QString& pagina,
                                    const QString& campo) {
    Informa(mensagem, ui::TMsgDlgType(tipo));
    if (F_Fretes_CTRC_Detalhe) F_Fretes_CTRC_Detalhe->MostraCampo(pagina, campo);
    throw rtl::EAbort();
}

// Runs before each post, for new and edited bills. Checks come in the order in which the user
// meets the messages, and the first failure ends the post. Values filled in on the way, such as
// the company, stay in the open record when a later check refuses it.
void TF_Fretes_CTRC::Q_FretesBeforePost(data::Dataset& d) {
    const QString ctrc = QStringLiteral("&CTRC");
    const QString adicionais = QStringLiteral("Dados Adicionais");
    const QString notas = QStringLiteral("&Nota Fiscal Transportada");
    const int info = ui::mtInformation;
    const int erro = ui::mtError;
    auto campo = [&d](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };

    // The return date defaults to the day of emission. With both missing it stays null, and the
    // emission check below refuses the bill.
    if (campo("DATA_RETORNO")->IsNull()) campo("DATA_RETORNO")->SetValue(campo("DATA_EMISSAO")->Value());
    if (Vazio(d, QStringLiteral("NUMERO_CTRC")))
        RecusaGravacao(QStringLiteral("É necessário Informar o número CTRC!"), info, ctrc,
                       QStringLiteral("NUMERO_CTRC"));
    if (campo("DATA_EMISSAO")->IsNull())
        RecusaGravacao(QStringLiteral("É necessário Informar a data de Emissão!"), info, ctrc,
                       QStringLiteral("DATA_EMISSAO"));
    const QString situacao = campo("SITUACAO_TRIBUTACAO_ICMS")->AsString();
    if (UtilizaCTe()) {
        struct Exigido {
            const char* campo;
            const char* mensagem;
            const QString* pagina;
        };
        const Exigido exigidos[] = {
            {"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", &adicionais},
            {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", &notas},
            {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", &adicionais},
            {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", &ctrc},
            {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", &ctrc},
            {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", &ctrc},
        };
        // These fields are required only with electronic bills. Vazio lets a 0 through, so the ids
        // among them are tested more strictly further down, by Informado.
        for (const Exigido& e : exigidos)
            if (Vazio(d, QString::fromLatin1(e.campo)))
                RecusaGravacao(QString::fromUtf8(e.mensagem), info, *e.pagina, QString::fromLatin1(e.campo));
        {
            data::Query q(&Data_Base());
            q.SQL().SetText(
                QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE "
                               "CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO AND CODIGO_TIPO_REDUCAO <> 0"));
            bool numero = false;
            // A code that reads as a number is bound as one, so 020 is looked up as 20; a code
            // such as 2A is bound as text.
            const double codigo = situacao.trimmed().toDouble(&numero);
            q.ParamByName(QStringLiteral("SITUACAO"))
                ->SetValue(numero ? QVariant(codigo) : QVariant(situacao));
            q.Open();
            // A tax situation with a reduction type needs a reduction rate. A null rate reads as 0
            // here, so leaving the field blank and typing 0 are both refused.
            if (q.Fields(0)->AsInteger() > 0 && campo("ALIQUOTA_REDUCAO")->AsFloat() == 0)
                RecusaGravacao(QStringLiteral("É necessário informar o campo Alíquota de Redução!"), info,
                               ctrc, QStringLiteral("ALIQUOTA_REDUCAO"));
        }
        const Exigido outros[] = {
            {"CODIGO_NATUREZA_OPERACAO", "É necessário Informar o CFOP.", &ctrc},
            {"QUEMPAGA", "É necessário Informar o campo Quem Paga do Frete!", &ctrc},
            {"CODIGO_VEICULO", "É necessário Informar o campo Código Veículo!", &ctrc},
        };
        for (const Exigido& e : outros)
            if (Vazio(d, QString::fromLatin1(e.campo)))
                RecusaGravacao(QString::fromUtf8(e.mensagem), info, *e.pagina, QString::fromLatin1(e.campo));
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE "
                           "CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO"));
        q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q.Open();
        if (q.Fields(0)->AsInteger() == 0)
            RecusaGravacao(QStringLiteral("Situação Tributária ICMS inexistente !"), erro, ctrc,
                           QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"));
    }
    // Notes are stored in capitals. The null case is kept apart so that a bill without notes keeps
    // a null there.
    campo("OBSERVACAO")
        ->SetValue(campo("OBSERVACAO")->IsNull() ? QVariant()
                                                 : QVariant(campo("OBSERVACAO")->AsString().toUpper()));
    // The bill always takes the company chosen in the list, whatever the field held before.
    campo("CODIGO_EMPRESA")->SetValue(EmpresaEscolhida());
    // Only an edit is marked. The insert statement has no place for these two columns, so setting
    // them on a new bill would have no effect.
    if (d.State() == data::dsEdit) {
        campo("USUARIO_ALTERACAO")->SetAsString(UsuarioAtual());
        campo("ALTERADO")->SetValue(1);
    }
    struct Presente {
        const char* campo;
        const char* mensagem;
        const QString* pagina;
    };
    const Presente presentes[] = {
        {"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!", &ctrc},
        {"ID_ENTIDADE_DESTINATARIO", "O campo Entidade do Destinatário não foi informado!", &ctrc},
        {"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!", &notas},
        {"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!", &adicionais},
        {"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!", &adicionais},
    };
    // Required with or without electronic bills. These are the five keys that SqlFretes joins
    // without an outer join, so a saved bill missing one would vanish from the list. An id of 0 is
    // refused just as null is.
    for (const Presente& p : presentes)
        if (!Informado(d, QString::fromLatin1(p.campo)))
            RecusaGravacao(QString::fromUtf8(p.mensagem), info, *p.pagina, QString::fromLatin1(p.campo));
    if (Vazio(d, QStringLiteral("CODIGO_NATUREZA_OPERACAO")))
        RecusaGravacao(QStringLiteral("O campo CFOP não foi informado!"), info, ctrc,
                       QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NATUREZA_OPERACAO WHERE "
                           "CODIGO_NATUREZA_OPERACAO = :CFOP AND OPERACAO = 'S'"));
        q.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(campo("CODIGO_NATUREZA_OPERACAO")->AsFloat());
        q.Open();
        // The code must exist as one with OPERACAO equal to S; the same code registered only for
        // another operation is refused too.
        if (q.Fields(0)->AsInteger() == 0)
            RecusaGravacao(QStringLiteral("Natureza de Operação inexistente !"), erro, ctrc,
                           QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    }
    if (!Vazio(d, QStringLiteral("ID_VIAGEM_TRANSPORTADORA"))) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) FROM VELDA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = :VIAGEM\n"
            "   AND CODIGO_MOTORISTA = :MOTORISTA AND PLACA_VEICULO = :PLACA"));
        q.ParamByName(QStringLiteral("VIAGEM"))->SetValue(campo("ID_VIAGEM_TRANSPORTADORA")->Value());
        q.ParamByName(QStringLiteral("MOTORISTA"))->SetValue(campo("CODIGO_MOTORISTA")->Value());
        q.ParamByName(QStringLiteral("PLACA"))->SetValue(campo("PLACA")->Value());
        q.Open();
        // Differing from the trip is only a warning that the user may accept. A null driver or
        // plate on the bill equals nothing in the comparison, so it leads to the question as well.
        if (q.Fields(0)->AsInteger() == 0 &&
            !Pergunta(
                QStringLiteral("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja "
                               "Continuar? ")))
            throw rtl::EAbort();
    }
    if (!Vazio(d, QStringLiteral("CODIGO_VEICULO")) && UtilizaCTe()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = "
                           ":VEICULO AND RNTRC IS NULL"));
        q.ParamByName(QStringLiteral("VEICULO"))->SetValue(campo("CODIGO_VEICULO")->Value());
        q.Open();
        // The missing number belongs to the vehicle's own record, not to the bill, so no field of
        // the detail is focused and the post simply stops.
        if (q.Fields(0)->AsInteger() > 0) {
            Informa(QStringLiteral(
                        "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro "
                        "de Bens!"),
                    ui::mtError);
            throw rtl::EAbort();
        }
    }
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT C.REGISTRO_70 FROM VELDA_VEN.PARAMETROS P\n"
            "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA\n"
            " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaEscolhida());
        q.Open();
        const bool completa = !Vazio(d, QStringLiteral("SERIE_NF_TRANSPORTADA")) &&
                              !campo("EMISSAO_NF_TRANSPORTADA")->IsNull() &&
                              !campo("TOTAL_NF_TRANSPORTADA")->IsNull() &&
                              !Vazio(d, QStringLiteral("MODELO_NF_TRANSPORTADA"));
        // The question appears only when the company's freight category asks for register 70 and
        // at least one of the four note values is missing. A company without such a category gives
        // no row, and the bill passes without a question.
        if (!q.IsEmpty() && q.Fields(0)->AsInteger() == 1 && !completa &&
            !Pergunta(QStringLiteral("A Categoria de pedido dos parâmetros de venda referente a saídas de "
                                     "fretes está parametrizada para "
                                     "gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos "
                                     "referente a nota fiscal "
                                     "transportada, essas informações são necessárias para geração do "
                                     "Sintegra. Deseja Continuar? ")))
            throw rtl::EAbort();
    }
    // A new bill still carrying the number proposed when it opened takes the number current now.
    if (d.State() == data::dsInsert && F_Fretes_CTRC_Detalhe) F_Fretes_CTRC_Detalhe->ReleNumeroProposto();
}

// Only printed bills can be cancelled, and one other bill in the selection stops the whole action
// before anything is changed. Each cancellation is committed by its own package call.
void TF_Fretes_CTRC::B_CancelaClick(ui::Component&) {
    if (!Pergunta(QStringLiteral("Deseja Realmente Cancelar o CTRC ???"))) return;
    if (NenhumSelecionado()) return;
    if (!SelecionadosPermitem(
            [this] { return Texto(Q_Fretes, QStringLiteral("SITUACAO")) == QLatin1String("I"); }))
        return;
    for (const data::TBookmark& b : Selecionados()) {
        Q_Fretes.GotoBookmark(b);
        ExecutaPacote(QStringLiteral("CANCELA_FRETE"),
                      Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value());
    }
    FiltrarTipo();
}

// Takes printed and cancelled bills back to pending. A pending bill in the selection refuses all
// of them.
void TF_Fretes_CTRC::B_LiberaClick(ui::Component&) {
    if (NenhumSelecionado()) return;
    if (!Pergunta(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"))) return;
    if (!SelecionadosPermitem(
            [this] { return Texto(Q_Fretes, QStringLiteral("SITUACAO")) != QLatin1String("P"); }))
        return;
    for (const data::TBookmark& b : Selecionados()) {
        Q_Fretes.GotoBookmark(b);
        const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
        // The package undoes the bill's note first, and the status is set to pending only if that
        // call did not fail. A failure so leaves the bill with its old status.
        ExecutaPacote(QStringLiteral("DESFAZER_NOTA"), id);
        Executa(Q_LiberaCTRC.SQL().Text(), id);
    }
    FiltrarTipo();
}

// One button with two directions, chosen by the focused bill through the caption that
// Q_FretesAfterScroll sets: release for emission, which generates the notes, or release for
// alteration, which undoes them.
void TF_Fretes_CTRC::b_liberar_emissaoClick(ui::Component&) {
    const auto liberado = [this] {
        return Q_Fretes.FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1;
    };
    if (b_liberar_emissao->Caption() == QStringLiteral("Libera&r p/ Emissão")) {
        if (Q_Fretes.IsEmpty()) return;
        const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
        // The focused bill is tested by itself because nothing needs to be selected here: with an
        // empty selection GeraNotaFretes takes the focused bill, and the check of the selection
        // below would not look at it.
        if (NotasTransportadas(id) == 0) {
            Informa(MensagemSemNotas, ui::mtError);
            return;
        }
        // Every selected bill must be one the button releases, with its transported notes.
        bool semNotas = false;
        if (!SelecionadosPermitem([&] {
                if (liberado()) return false;
                if (NotasTransportadas(Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value()) == 0)
                    semNotas = true;
                // A bill without notes is only remembered, not refused, so that the user gets the
                // message about the notes instead of the general one about the status. Only a bill
                // already released ends the walk.
                return true;
            }))
            return;
        if (semNotas) {
            Informa(MensagemSemNotas, ui::mtError);
            return;
        }
        // The title data is asked for once, before the first bill is generated, so a cancelled
        // dialog leaves every bill untouched.
        if (!SolicitaDadosTitulo()) return;
        // Each bill generated is released; a run stopped half-way releases those it generated.
        liberaAoGerar_ = true;
        // Its destructor clears the flag also when GeraNotaFretes throws. Left set, the flag would
        // make a later run that only prints release its bills too.
        struct Volta {
            bool& f;
            ~Volta() { f = false; }
        } volta{liberaAoGerar_};
        // False means the bills are not marked as printed; they are released instead, by the flag
        // set above.
        GeraNotaFretes(false);
    } else {
        if (NenhumSelecionado()) return;
        if (!Pergunta(QStringLiteral("Deseja Liberar o Frete para alteração ???"))) return;
        if (!SelecionadosPermitem(liberado)) return;
        for (const data::TBookmark& b : Selecionados()) {
            Q_Fretes.GotoBookmark(b);
            const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
            data::Query q(&Data_Base());
            // The authorisation status is read afresh, as it may have changed in the database
            // since the list was opened.
            q.SQL().SetText(QStringLiteral(
                "SELECT SITUACAO_CTE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"));
            q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
            q.Open();
            if (q.Fields(0)->AsString() == QLatin1String("A")) {
                Informa(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"),
                        ui::mtError);
                // An authorised bill ends the run. Those handled before it stay open for
                // alteration, and the reload below shows them so.
                break;
            }
            ExecutaPacote(QStringLiteral("DESFAZER_NOTA"), id);
            Executa(Q_LiberaCTRC.SQL().Text(), id);
            Executa(QStringLiteral(
                        "UPDATE VELDA_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"),
                    id);
        }
        FiltrarTipo();
    }
    // Reopens the list with the parameters still bound, so the new release state reaches the rows
    // and the button's caption.
    Q_Fretes.Close();
    Q_Fretes.Open();
}

// Opens the manifest form on the company of this list and starts a new manifest in it right away.
void TF_Fretes_CTRC::SpeedButton1Click(ui::Component&) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        Informa(QStringLiteral("É necessário selecionar o(s) fretes !"));
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    TF_ManifestoCarga* manifestos = CriaForm<TF_ManifestoCarga>(this);
    // Frees the form on every way out of the method, an exception while opening its queries
    // included.
    struct Solta {
        TF_ManifestoCarga* f;
        ~Solta() { f->Free(); }
    } solta{manifestos};
    manifestos->Q_Empresa.Close();
    manifestos->Q_ManifestoCarga.Close();
    manifestos->Q_Empresa.Open();
    manifestos->DBLookupComboBox1->SetKeyValue(EmpresaEscolhida());
    manifestos->Atualizar();
    // Set before the click, so the handler that the click runs already finds it.
    manifestos->frete = true;
    manifestos->B_Novo->Click();
}

// Answers whether the query returns a row for the bill; the row's content is not looked at.
// Closing it first makes the new id take effect, and closing it after leaves it ready for the next
// bill.
bool TF_Fretes_CTRC::Decide(data::Query& q, const QVariant& id) {
    q.Close();
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
    q.Open();
    const bool r = !q.IsEmpty();
    q.Close();
    return r;
}

// The selected bills, or the focused one when nothing is selected. On an empty list the result is
// empty and GeraNotaFretes does nothing.
QList<data::TBookmark> TF_Fretes_CTRC::Alvos() {
    QList<data::TBookmark> r = Selecionados();
    if (r.isEmpty() && !Q_Fretes.IsEmpty()) r << Q_Fretes.GetBookmark();
    return r;
}

// Decides from the focused bill and the configuration which title data is needed, asks for it, and
// leaves the answers in members that GeraNotaFretes reads. It has to run before that method. False
// means nothing may be generated, and the user has already been told why.
bool TF_Fretes_CTRC::SolicitaDadosTitulo() {
    // Clears what an earlier run left behind, so old answers cannot slip into these bills.
    LimpaDadosTitulo();

    const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
    coligada_ = Decide(Q_Verifica_Coligada, id);
    terceiros_ = Decide(Q_Terceiros, id);
    // This flag comes from the configuration and is the same for all bills, so only the other two
    // are compared across the selection.
    config_ = LeConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    // The decision holds for every bill the run generates: bills needing other title data than the
    // focused one would get the wrong side's documents.
    {
        const data::TBookmark atual = Q_Fretes.GetBookmark();
        bool difere = false;
        // With nothing selected the loop is skipped, and the only bill generated is the focused
        // one, on which the flags were decided.
        for (const data::TBookmark& b : Selecionados()) {
            Q_Fretes.GotoBookmark(b);
            const QVariant outro = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
            if (Decide(Q_Verifica_Coligada, outro) != coligada_ || Decide(Q_Terceiros, outro) != terceiros_) {
                difere = true;
                break;
            }
        }
        if (Q_Fretes.BookmarkValid(atual)) Q_Fretes.GotoBookmark(atual);
        if (difere) {
            Informa(QStringLiteral("Os fretes selecionados exigem dados de título diferentes! Selecione fretes do "
                                   "mesmo tipo."),
                    ui::mtError);
            return false;
        }
    }
    // With none of the three flags set there is nothing to ask, and the run goes on without a
    // dialog.
    if (!(coligada_ || config_ || terceiros_)) return true;

    const QString naoImpresso = QStringLiteral("\r\nO frete não será impresso.");
    int resultado = ui::mrCancel;
    {
        std::unique_ptr<TF_Fretes_CTRC_Titulo> dialogo(
            new TF_Fretes_CTRC_Titulo(this, coligada_, terceiros_, config_));
        F_Fretes_CTRC_Titulo = dialogo.get();
        // Declared after the dialog, so it is destroyed first: the global pointer is null before
        // the dialog it names is gone.
        struct Solta {
            ~Solta() { F_Fretes_CTRC_Titulo = nullptr; }
        } solta;
        resultado = dialogo->ShowModal();
    }
    if (resultado != ui::mrOk) {
        Informa(QStringLiteral("Processo Cancelado!") + naoImpresso);
        return false;
    }
    // A missing cost object matters only when the payer is a related company, and then only if the
    // cargo nature of the focused bill asks for a payable title.
    if (objeto_custo.isEmpty() && coligada_) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT INCLUI_TITULO_PAGAR FROM VELDA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA"));
        q.ParamByName(QStringLiteral("ID_NATUREZA_CARGA"))
            ->SetValue(Q_Fretes.FieldByName(QStringLiteral("ID_NATUREZA_CARGA"))->Value());
        q.Open();
        if (!q.IsEmpty() && q.Fields(0)->AsInteger() == 1) {
            Informa(QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + naoImpresso,
                    ui::mtError);
            return false;
        }
    }
    // Only a related payer without the configuration flag may leave this out. A third-party payer
    // must fill it, and so must any run with the flag set.
    if ((!coligada_ || config_) && especie_cobranca_receber.isEmpty()) {
        Informa(QStringLiteral("Dados para o Titulo a Receber não informados!") + naoImpresso, ui::mtError);
        return false;
    }
    return true;
}

namespace {

// A number typed as text; anything else stops with a conversion error naming the text.
QVariant Numero(const QString& texto) {
    return rtl::StrToFloat(texto);
}

// An empty text becomes a null that still carries the numeric type, while Numero would stop on it.
// It is used where a blank is a permitted answer.
QVariant NumeroOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : Numero(texto);
}

}  // namespace

// Calls the package once per bill, with the title data gathered beforehand. Each call commits, so
// an error at the third of five bills leaves the first two generated. The flags choose the sides:
// a related payer alone fills the payable side, related plus configuration fills both, and a third
// party fills only the receivable side.
void TF_Fretes_CTRC::GeraNotaFretes(bool marcaImpresso) {
    // Copied once at the start, so every bill of the run is treated alike.
    const bool liberaEmissao = liberaAoGerar_;
    data::Query gera(&Data_Base(), "Q_GeraNota");
    gera.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id_frete_ctrc, :objeto_custo_pagar, :observacao, :vencimento_pagar,\n"
        "                                     :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber,\n"
        "                                     :observacao_receber, :empenho_receber, :empenho_pagar);\n"
        "  COMMIT;\n"
        "END;"));
    const auto par = [&gera](const char* nome) { return gera.ParamByName(QString::fromLatin1(nome)); };
    for (const data::TBookmark& b : Alvos()) {
        Q_Fretes.GotoBookmark(b);
        AbreParametros();
        // Also true when the company has no row of parameters at all, since Parametro then gives
        // an empty text. The test stands before the call, so no note is generated without a
        // supplier.
        if (Parametro(QStringLiteral("FORNECEDOR_TITULO_FRETE")).toString().isEmpty()) {
            ui::MessageBox(QStringLiteral("Fornecedor Nota/Título não Configurado!\r\nConfigure em Parâmetros Venda -> "
                                          "Aba Frete -> Entrada - CTRC"),
                           QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
            throw rtl::EAbort();
        }
        const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
        const QDateTime agora = DataHoraServidor();
        par("id_frete_ctrc")->SetValue(id);
        // A third-party payer shuts off the payable side even when the configuration flag is set.
        // The other branch fills every parameter with a neutral value, because the query is reused
        // and would otherwise still carry those of the bill before.
        if ((config_ || coligada_) && !terceiros_) {
            // The type is fixed before the value, as the value may be null and then would not show
            // that a number is meant.
            par("objeto_custo_pagar")->SetDataType(data::ftFloat);
            par("objeto_custo_pagar")->SetValue(NumeroOuNulo(objeto_custo));
            par("empenho_pagar")->SetValue(Numero(empenho_pagar));
            // The due date typed in the dialog counts only with the configuration flag; for a
            // related payer without it the title falls due at the moment of generation.
            par("vencimento_pagar")->SetAsDateTime(config_ ? vencimento_pagar : agora);
            par("observacao")->SetAsString(observacao);
        } else {
            par("empenho_pagar")->SetAsFloat(0);
            par("objeto_custo_pagar")->SetAsFloat(0);
            par("vencimento_pagar")->SetAsDateTime(agora);
            par("observacao")->SetAsString(QString());
        }
        // The receivable side is filled for a third party, or for a related payer when the
        // configuration flag is set as well. In the other cases the package gets zeros, empty
        // texts and the current time.
        if ((coligada_ && config_) || terceiros_) {
            par("objeto_custo_receber")->SetDataType(data::ftFloat);
            par("objeto_custo_receber")->SetValue(NumeroOuNulo(objeto_custo_receber));
            par("vencimento_receber")->SetAsDateTime(vencimento_receber);
            par("especie_cobranca_receber")->SetAsString(especie_cobranca_receber);
            par("observacao_receber")->SetAsString(observacao_receber);
            par("empenho_receber")->SetAsString(empenho_receber);
        } else {
            par("objeto_custo_receber")->SetAsFloat(0);
            par("vencimento_receber")->SetAsDateTime(agora);
            par("especie_cobranca_receber")->SetAsFloat(0);
            par("observacao_receber")->SetAsString(QString());
            par("empenho_receber")->SetAsFloat(0);
        }
        gera.ExecSQL();
        // Marked only after the package call has succeeded, so a bill whose generation failed
        // keeps its status.
        if (marcaImpresso)
            Executa(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"),
                    id);
        // Released for emission bill by bill, so a stopped run leaves no generated bill unreleased.
        if (liberaEmissao)
            Executa(QStringLiteral(
                        "UPDATE VELDA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D' WHERE ID_FRETE_CTRC = "
                        ":ID_FRETE_CTRC"),
                    id);
    }
}
