// TF_eDoc, MDF-e TX2: the header of one manifest read from VELDA_FIS.V_MDFE and its blocks read from the
// manifest's detail tables (one query per block, the field name being the column's alias, the last column a
// key that is not written), with the technical notes in force for the manifest switching fields on and off.

#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds a CASE with no ELSE, so a condition that is false or unknown gives NULL. Both arguments
// are pasted in as raw SQL: a text constant has to bring its own quotes, as "'2'" does in
// Proprietario, and a bind such as :hashCSRT stays a bind.
QString Quando(const QString& condicao, const QString& valor) {
    return QStringLiteral("CASE WHEN ") + condicao + QStringLiteral(" THEN ") + valor + QStringLiteral(" END");
}

// At least one integer digit and exactly two decimals, point decimal.
QString Valor2(const QString& coluna) {
    // FM drops the padding and the 0 before the point keeps a leading zero, so 0.5 becomes 0.50
    // and 1234.5 becomes 1234.50. The mask holds nine integer digits; Oracle returns # signs for a
    // larger amount. NULL stays NULL.
    return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", 'FM999999990.00')");
}

// The time of day is dropped and a NULL date stays NULL.
QString Data(const QString& coluna) {
    return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", 'YYYY-MM-DD')");
}

// Pads on the left with zeros: 7 with size 2 gives 07. Oracle's LPAD also cuts a longer text to
// the size, keeping its left part, so the size has to cover the widest value expected.
QString Lpad(const QString& coluna, int tamanho) {
    return QStringLiteral("LPAD(TO_CHAR(%1), %2, '0')").arg(coluna).arg(tamanho);
}

// A quantity written only when not 0.
QString Quantidade(const QString& coluna) {
    // NVL makes a NULL quantity count as 0, and either one ends as NULL instead of the text 0.
    return Quando(QStringLiteral("NVL(%1, 0) <> 0").arg(coluna), QStringLiteral("TO_CHAR(") + coluna + QLatin1Char(')'));
}

using Campos = std::vector<std::pair<QString, QString>>;

// The order of the pairs is the order of the columns, and the key has to stay last because that
// position is what marks it as not written. For example, the pair UF_62 and m.UF with the key
// d.ID_MDFE_DOCUMENTO gives: m.UF "UF_62", d.ID_MDFE_DOCUMENTO.
QString Lista(const Campos& campos, const QString& chave) {
    QStringList lista;
    // The double quotes keep the case of the alias. Oracle would fold an unquoted one to capitals,
    // and the field name would no longer match.
    for (const auto& [campo, valor] : campos) lista << valor + QStringLiteral(" \"") + campo + QLatin1Char('"');
    lista << chave;
    return lista.join(QStringLiteral(", "));
}

// Builds the one-row header query. Besides :ID_MDFE it uses :hashCSRT, which montarTX2MDFe has to
// bind, to a text or to NULL, before opening it.
QString SqlTagsMDFe() {
    // One condition shared by the two CSRT fields, so they appear or vanish together: the
    // company's switch must be 1 and a hash must have been bound.
    const QString hash = QStringLiteral("NVL(p.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL");
    // Codes of fixed width go through Lpad, so manifest 1234 gives 00001234 in cMDF_11. A
    // transporter type other than ETC, TAC or CTC falls through DECODE to NULL. dhEmi_14 is first
    // written with the offset of the database session, and montarTX2MDFe then hands that line to
    // emitidoAgora.
    const Campos c = {
        {"versao_2", "'3.00'"},
        {"id_3", "'MDFe' || v.CHAVE_ACESSO"},
        {"cUF_5", Lpad("v.EMITENTE_UF_CODIGO_IBGE", 2)},
        {"tpAmb_6", "v.TIPO_AMBIENTE"},
        {"tpEmit_7", "v.TIPO_EMITENTE"},
        {"tpTransp_20", "DECODE(v.TIPO_TRANSPORTADOR, 'ETC', 1, 'TAC', 2, 'CTC', 3)"},
        {"mod_8", Lpad("v.MODELO_CODIGO_DOCUMENTO", 2)},
        {"serie_9", "v.SERIE"},
        {"nMDF_10", "v.NUMERO_MDFE"},
        {"cMDF_11", Lpad("v.ID_MDFE", 8)},
        {"cDV_12", "v.CHAVE_ACESSO_DIGITO"},
        {"modal_13", "v.MODALIDADE_TRANSPORTE"},
        {"dhEmi_14", "TO_CHAR(v.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(v.DATA_EMISSAO, 'HH24:MI:SS') || "
                     "SESSIONTIMEZONE"},
        {"tpEmis_15", "v.FORMA_EMISSAO"},
        {"procEmi_16", "v.PROCESSO_EMISSAO"},
        {"verProc_17", "v.PROCESSO_EMISSAO_VERSAO"},
        {"UFIni_18", "v.UF_CARREGAMENTO_INICIAL"},
        {"UFFim_19", "v.UF_DESCARREGAMENTO_FINAL"},
        {"CNPJ_26", "v.EMITENTE_CNPJ"},
        {"IE_27", "v.EMITENTE_INSCRICAO_ESTADUAL"},
        {"xNome_28", "v.EMITENTE_RAZAO_SOCIAL"},
        {"xFant_29", "v.EMITENTE_NOME_FANTASIA"},
        {"xLgr_31", "v.EMITENTE_ENDERECO"},
        {"nro_32", "v.EMITENTE_ENDERECO_NUMERO"},
        {"xCpl_33", "v.EMITENTE_COMPLEMENTO"},
        {"xBairro_34", "v.EMITENTE_BAIRRO"},
        {"cMun_35", Lpad("v.EMITENTE_MUNICIPIO_CODIGO", 7)},
        {"xMun_36", "v.EMITENTE_MUNICIPIO_NOME"},
        {"CEP_37", "VELDA.SO_NUMERO(v.EMITENTE_CEP)"},
        {"UF_38", "v.EMITENTE_UF"},
        {"fone_39", "v.EMITENTE_FONE"},
        {"email_40", "v.EMITENTE_EMAIL"},
        {"versaoModal_42", "v.PROCESSO_EMISSAO_VERSAO"},
        {"qCTe_69", Quantidade("v.TOTAL_QUANTIDADE_CTE")},
        {"qCT_70", Quantidade("v.TOTAL_QUANTIDADE_CT")},
        {"qNFe_71", Quantidade("v.TOTAL_QUANTIDADE_NFE")},
        {"qNF_72", Quantidade("v.TOTAL_QUANTIDADE_NF")},
        {"vCarga_73", "TRIM(" + Valor2("v.TOTAL_VALOR_MERCADORIA_TRANSP") + ")"},
        {"cUnid_74", "v.TOTAL_UNIDADE_MEDIDA_CARGA"},
        // The weight goes with a ten-thousandth more, as the manager has always received it.
        {"qCarga_75", "TRIM(TO_CHAR(v.TOTAL_PESO_BRUTO_CARGA + 0.0001, 'FM999999990.0000'))"},
        {"infAdFisco_79", "v.INFORMACAO_FISCO"},
        {"infCpl_80", "v.INFORMACAO_COMPLEMENTAR"},
        {"tpCarga_200", "LPAD(v.TIPO_CARGA, 2, '0')"},
        {"xProd_201", "v.PRODUTO_PREDOMINANTE"},
        {"cEAN_202", "v.CEAN"},
        {"NCM_203", "VELDA.SO_NUMERO(cf.CODIGO_NCM)"},
        {"CEP_204", "VELDA.SO_NUMERO(v.CEP_INICIAL)"},
        {"CEP_207", "VELDA.SO_NUMERO(v.CEP_FINAL)"},
        {"CNPJ_179", "p.CNPJ_RESP_TECNICO"},
        {"XCONTATO_180", "p.NOME_RESP_TECNICO"},
        {"EMAIL_181", "p.EMAIL_RESP_TECNICO"},
        {"FONE_182", "p.FONE_RESP_TECNICO"},
        // Without a CSRT code there is no hash, and neither line is written.
        {"idCSRT_183", Quando(hash, "p.ID_CSRT_RESP_TECNICO")},
        {"hashCSRT_184", Quando(hash, ":hashCSRT")},
    };
    // Both joins are LEFT so that a manifest without a fiscal classification, or a company without
    // a parameters row, still returns its header, with the columns of the absent table NULL.
    return QStringLiteral("SELECT ") + Lista(c, QStringLiteral("v.ID_MDFE")) +
           QStringLiteral(" FROM VELDA_FIS.V_MDFE v LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL cf ON "
                          "cf.ID_CLASSIFICACAO_FISCAL = v.ID_CLASSIFICACAO_FISCAL LEFT JOIN VELDA_NFE.PARAMETROS p ON "
                          "p.CODIGO_EMPRESA = v.CODIGO_EMPRESA WHERE v.ID_MDFE = :ID_MDFE");
}

// The documents of one town of unloading of one kind; the key column is the document row.
QString SqlDocumentosMunicipio(int tipo, const Campos& campos, const QString& juncoes) {
    // The town is matched by its IBGE code, not by ID_CIDADE, so documents pointing at different
    // CIDADE rows with one code land in the same town block, in step with the grouping of the town
    // query. The caller has to bind CODIGO_MUNICIPIO_IBGE. The final arg applies to the last
    // literal alone, so the field list and the joins are not searched for place markers.
    return QStringLiteral("SELECT ") + Lista(campos, QStringLiteral("d.ID_MDFE_DOCUMENTO")) +
           QStringLiteral(" FROM VELDA_FIS.MDFE_DOCUMENTO d JOIN VELDA_FIN.CIDADE m ON m.ID_CIDADE = "
                          "d.MUNICIPIO_DESCARREGAMENTO_ID") +
           juncoes +
           QStringLiteral(" WHERE d.ID_MDFE = :ID_MDFE AND m.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE AND "
                          "d.MODELO_TIPO = %1 ORDER BY d.ID_MDFE_DOCUMENTO")
               .arg(tipo);
}

// The owner fields of a vehicle of someone else, under the field names of its block.
void Proprietario(Campos& c, const QString& veiculo, const char* cpf, const char* cnpj, const char* rntrc,
                  const char* nome, const char* ie, const char* uf, const char* tpProp) {
    // For v.VEICULO1 this becomes NVL(v.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0. It guards the seven
    // fields below, so a vehicle whose flag is 0 or NULL yields NULL in every one of them.
    const QString outro = QStringLiteral("NVL(%1_OUTRO_PROPRIETARIO, 0) <> 0").arg(veiculo);
    const QString doc = veiculo + QStringLiteral("_PROPRIETARIO_CPF_CNPJ");
    // One column holds either document, and the owner type decides which field receives it: F
    // fills the CPF, J the CNPJ, and the other stays NULL. Any other type leaves both NULL.
    c.push_back({cpf, Quando(outro + QStringLiteral(" AND %1_PROPRIETARIO_TIPO = 'F'").arg(veiculo), doc)});
    c.push_back({cnpj, Quando(outro + QStringLiteral(" AND %1_PROPRIETARIO_TIPO = 'J'").arg(veiculo), doc)});
    c.push_back({rntrc, Quando(outro, Lpad(veiculo + QStringLiteral("_PROPRIETARIO_RNTRC"), 8))});
    c.push_back({nome, Quando(outro, veiculo + QStringLiteral("_PROPRIETARIO_NOME"))});
    c.push_back({ie, Quando(outro, veiculo + QStringLiteral("_PROPRIETARIO_IE"))});
    c.push_back({uf, Quando(outro, veiculo + QStringLiteral("_PROPRIETARIO_UF"))});
    c.push_back({tpProp, Quando(outro, "'2'")});
}

QString SqlRodoviario() {
    // The fields are appended step by step because the owner's fields belong between the capacity
    // and the wheel type, and the order of c is the order of the columns.
    Campos c = {{"RNTRC_rodo_2", Lpad("v.RNTRC", 8)},
                {"cInt_rodo_5", "v.VEICULO1_CODIGO"},
                {"placa_rodo_6", "v.VEICULO1_PLACA"},
                {"tara_rodo_7", "v.VEICULO1_TARA"},
                {"capKG_rodo_8", "v.VEICULO1_CAPACIDADE_KG"},
                {"capM3_rodo_9", "v.VEICULO1_CAPACIDADE_M3"}};
    Proprietario(c, QStringLiteral("v.VEICULO1"), "CPF_rodo_28", "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30",
                 "IE_rodo_31", "UF_rodo_32", "tpProp_33");
    c.push_back({"tpRod_rodo_34", "v.VEICULO1_TIPO_RODADO"});
    c.push_back({"tpCar_rodo_35", "v.VEICULO1_TIPO_CARROCERIA"});
    c.push_back({"UF_rodo_36", "v.VEICULO1_UF"});
    // A scalar subquery instead of a join: several toll rows would otherwise repeat the vehicle
    // block. MAX reduces them to one value, and with no toll row it gives NULL. The switch
    // NT_2021_001 has to be bound before the query is opened.
    c.push_back({"CATEGCOMBVEIC_RODO_213",
                 Quando(":NT_2021_001 = 1", "(SELECT LPAD(TO_CHAR(MAX(vp.COMBINACAO_VEICULAR)), 2, '0') FROM "
                                            "VELDA_FIS.MDFE_VALE_PEDAGIO vp WHERE vp.ID_MDFE = v.ID_MDFE)")});
    return QStringLiteral("SELECT ") + Lista(c, QStringLiteral("v.ID_MDFE")) +
           QStringLiteral(" FROM VELDA_FIS.V_MDFE v WHERE v.ID_MDFE = :ID_MDFE");
}

// Trailers 2, 3 and 4 in that order, each when its code is set.
QString SqlReboques() {
    // One SELECT per trailer position, glued with UNION ALL. The branches must keep the same
    // number of columns in the same order, which holds because each pass of the loop builds the
    // list in the same way and changes just the vehicle prefix.
    QStringList partes;
    for (int n = 2; n <= 4; ++n) {
        const QString veiculo = QStringLiteral("v.VEICULO%1").arg(n);
        Campos c = {{"cInt_rodo_16", veiculo + "_CODIGO"},
                    {"placa_rodo_17", veiculo + "_PLACA"},
                    {"tara_rodo_18", veiculo + "_TARA"},
                    {"capKG_rodo_19", veiculo + "_CAPACIDADE_KG"},
                    {"capM3_rodo_20", veiculo + "_CAPACIDADE_M3"}};
        Proprietario(c, veiculo, "CPF_rodo_37", "CNPJ_rodo_38", "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40",
                     "UF_rodo_41", "tpProp_42");
        c.push_back({"tpCar_rodo_43", veiculo + "_TIPO_CARROCERIA"});
        c.push_back({"UF_rodo_44", veiculo + "_UF"});
        // The trailer number serves as the last column, so it is both the sort key and the key
        // that is not written. With vehicles 2 and 4 set and 3 empty, two rows come back, with
        // ORDEM 2 and 4.
        partes << QStringLiteral("SELECT ") + Lista(c, QStringLiteral("%1 \"ORDEM\"").arg(n)) +
                      QStringLiteral(" FROM VELDA_FIS.V_MDFE v WHERE v.ID_MDFE = :ID_MDFE AND ") + veiculo +
                      QStringLiteral("_CODIGO IS NOT NULL");
    }
    // The outer ORDER BY is needed because UNION ALL by itself promises no order. The quotes
    // around ORDEM match the quoted alias inside.
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") r ORDER BY r.\"ORDEM\"");
}

// A manifest has a CIOT when one of its rows has both the registration and the responsible's CNPJ.
const char* const kTemCIOT =
    "EXISTS (SELECT 1 FROM VELDA_FIS.MDFE_CIOT ci WHERE ci.ID_MDFE = :ID_MDFE AND ci.REGISTRO_CIOT IS NOT NULL AND "
    "ci.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)";

// One row per freight payment. The SQL names the switches NT_2021_001, NT_2021_002 and
// NT_2022_001, and the caller has to bind the three of them.
QString SqlInfPag() {
    // With the note in force and a PIX key present, the bank, the branch and the IPEF CNPJ become
    // NULL, so the payment is described by the key alone. With the note not in force the key is
    // withheld and the bank fields are used even when a key is stored.
    const QString pix = QStringLiteral(":NT_2021_001 = 1 AND f.CHAVE_PIX IS NOT NULL");
    // The entity type picks one of three identity fields: F the CPF, J the CNPJ, E the foreign id.
    // The first two are passed through SO_NUMERO, while the foreign id goes as stored. The advance
    // vAdiant_216 needs both its note and payment type 1.
    const Campos c = {
        {"xnome_185", "e.RAZAO_SOCIAL"},
        {"CPF_186", Quando("e.TIPO_ENTIDADE = 'F'", "VELDA.SO_NUMERO(e.CPF_CNPJ)")},
        {"CNPJ_187", Quando("e.TIPO_ENTIDADE = 'J'", "VELDA.SO_NUMERO(e.CPF_CNPJ)")},
        {"idEstrangeiro_188", Quando("e.TIPO_ENTIDADE = 'E'", "e.CPF_CNPJ")},
        {"vContrato_189", Valor2("NVL(f.VALOR_CONTRATO, 0)")},
        {"indAltoDesemp_214", Quando(":NT_2021_001 = 1 AND f.TRANSPORTE_ALTO_DESEMPENHO = 1", "f.TRANSPORTE_ALTO_DESEMPENHO")},
        {"indPag_190", "f.TIPO_PAGAMENTO"},
        {"PIX_215", Quando(":NT_2021_001 = 1", "f.CHAVE_PIX")},
        {"codBanco_191", "CASE WHEN " + pix + " THEN NULL ELSE LPAD(f.CODIGO_BANCO, 3, '0') END"},
        {"codAgencia_192", "CASE WHEN " + pix + " THEN NULL ELSE f.AGENCIA || f.DIGITO_AGENCIA END"},
        {"CNPJIPEF_193", "CASE WHEN " + pix + " THEN NULL ELSE f.CNPJ_EPEF END"},
        {"vAdiant_216", Quando(":NT_2021_002 = 1 AND f.TIPO_PAGAMENTO = 1", Valor2("NVL(f.VALOR_ADIANTAMENTO, 0)"))},
        {"indAntecipaAdiant_217",
         Quando(":NT_2022_001 = 1 AND f.PERMITE_ANTECIPAR_ADIANTAMENTO > 0", "f.PERMITE_ANTECIPAR_ADIANTAMENTO")},
        {"tpAntecip_218", Quando(":NT_2022_001 = 1", "NVL(f.ANTECIPACAO_PARCELA, 0)")},
    };
    // The LEFT JOIN keeps a payment whose responsible entity is not found; its block is still
    // produced, with the name and the identity NULL.
    return QStringLiteral("SELECT ") + Lista(c, QStringLiteral("f.ID_MDFE_PAGAMENTO_FRETE")) +
           QStringLiteral(" FROM VELDA_FIS.MDFE_PAGAMENTO_FRETE f LEFT JOIN VELDA_VEN.ENTIDADE e ON e.ID_ENTIDADE = "
                          "f.ID_RESPONSAVEL_PAGAMENTO WHERE f.ID_MDFE = :ID_MDFE ORDER BY f.ID_MDFE_PAGAMENTO_FRETE");
}

// Returns the query unopened, with ID_MDFE already bound, so the SQL passed in must contain that
// parameter. The caller owns the query, binds whatever other parameters it has and then opens it.
std::unique_ptr<data::Query> ConsultaMDFe(const char* nome, const QString& sql, double id_mdfe) {
    auto q = std::make_unique<data::Query>(&Data_Base(), QString::fromLatin1(nome));
    q->SQL().Add(sql);
    q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    return q;
}

}  // namespace

// Gives 1 or 0 rather than a bool because the result is bound as a number in the SQL, where it is
// compared with 1.
int TF_eDoc::notaTecnicaVigente(const QString& nota, double versao, double id_mdfe) {
    const QDateTime inicio = DataVigenciaNotaTecnicaMDFe(nota, versao, id_mdfe);
    // Midnight of 2021-01-01 stands for no date: it is what DataVigenciaNotaTecnicaMDFe returns
    // for an unknown manifest, and the strict comparison turns it into 0. The upper bound is
    // inclusive, so the note counts from its very starting instant.
    return inicio > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && inicio <= DataHoraServidor() ? 1 : 0;
}

// The start of a note depends on the company and the document model, so both are read from the
// manifest first; a manifest with no model counts as 58. Each call runs this query again, as
// nothing is cached here.
QDateTime TF_eDoc::DataVigenciaNotaTecnicaMDFe(const QString& nota, double versao, double id_mdfe) {
    data::Query Q(&Data_Base(), QStringLiteral("BuscarEmpresaModeloMDFe"));
    Q.SQL().Add(QStringLiteral("SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO FROM VELDA_FIS.MDFE "
                               "WHERE ID_MDFE = :ID_MDFE"));
    Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q.Open();
    if (Q.IsEmpty()) return QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    return DataVigenciaNotaTecnica(nota, Q.FieldByName(QStringLiteral("MODELO"))->AsString(), letraAmbiente(), versao,
                                   Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

// Fills mdfe.MDFe from scratch: header, town blocks, seals, road transport, insurance and payment,
// and then stores the text. The order of the calls is the order of the lines. A missing access key
// stops the work before any line is added, leaving the list empty.
void TF_eDoc::montarTX2MDFe(TMDFe& mdfe, double numeroLote) {
    mdfe.MDFe = QStringList();
    QStringList& linhas = mdfe.MDFe;
    if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
    // The CSRT hash is computed from the key stored on the manifest, before its fields are read.
    const QString hash = hashResponsavelTecnico(QStringLiteral("VELDA_FIS.MDFE"), QStringLiteral("ID_MDFE"), mdfe.id_mdfe);
    auto Q_TagsMDFe = ConsultaMDFe("Q_TagsMDFe", SqlTagsMDFe(), mdfe.id_mdfe);
    // An empty hash is bound as NULL so that the IS NOT NULL test in SqlTagsMDFe fails and both
    // CSRT fields come out NULL. The parameter needs a binding in either case, before Open.
    if (hash.isEmpty())
        Q_TagsMDFe->ParamByName(QStringLiteral("hashCSRT"))->Clear();
    else
        Q_TagsMDFe->ParamByName(QStringLiteral("hashCSRT"))->SetAsString(hash);
    Q_TagsMDFe->Open();
    // id_3 is the word MDFe followed by the key, so the first 4 characters are skipped and the
    // next 44 taken. In Oracle a NULL key joined to MDFe leaves just those four letters, which
    // gives an empty text here, the same result as a manifest that is not found.
    const QString chave = Q_TagsMDFe->IsEmpty() ? QString() : Q_TagsMDFe->FieldByName(QStringLiteral("id_3"))->AsString().mid(4, 44);
    mdfe.chave_acesso = chave;
    if (chave.trimmed().isEmpty()) throw rtl::Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    // The cast to an integer keeps the batch number whole: formatted as a double, 1234567 would be
    // written as 1.23457e+06.
    linhas << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(qint64(numeroLote))
           << QStringLiteral("versao=3.00");
    // The header block is filled and closed before the detail blocks begin, so those follow it in
    // the list instead of standing inside it.
    adicionaCamposTX2(*Q_TagsMDFe, linhas);
    linhas << QStringLiteral("salvarenviMDFe");
    Q_TagsMDFe->Close();
    // The issue moment in the offset of the issuer's state: the current instant for a manifest dated
    // today, else its kept moment (the database's clock) seen on that state's clock.
    {
        // ESTADO is joined with LEFT so that the issuer's state still comes back when it has no
        // row there; the fallback below needs it.
        auto Q = ConsultaMDFe("Q_FusoMDFe",
                              QStringLiteral("SELECT M.EMITENTE_UF, ES.FUSO_HORARIO FROM VELDA_FIS.MDFE M "
                                             "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = M.EMITENTE_UF "
                                             "WHERE M.ID_MDFE = :ID_MDFE"),
                              mdfe.id_mdfe);
        Q->Open();
        QString fuso = Q->FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString().trimmed();
        // The zone kept in the table wins; the one derived from the state's letters is used when
        // that column is NULL or blank.
        if (fuso.isEmpty()) fuso = rtl::FusoDaUF(Q->FieldByName(QStringLiteral("EMITENTE_UF"))->AsString());
        // This works on lines already in the list, so it has to come after the header fields,
        // dhEmi_14 among them, have been added.
        emitidoAgora(linhas, {"dhEmi_14"}, fuso);
    }

    const double id = mdfe.id_mdfe;
    // A block named in capitals is opened and closed with capital commands (INCLUIRINFCIOT ...).
    auto bloco = [&](const QString& nome, data::Dataset& Q, const std::function<void()>& dentro = {}) {
        // INFCIOT equals its own capital form and gives INCLUIRINFCIOT and SALVARINFCIOT, while
        // Rodo gives incluirRodo and salvarRodo. Changing the case of a block's name therefore
        // changes its commands too.
        const bool maiusculas = nome == nome.toUpper();
        linhas << (maiusculas ? QStringLiteral("INCLUIR") : QStringLiteral("incluir")) + nome;
        adicionaCamposTX2(Q, linhas);
        // Runs between the block's own fields and its closing command, which is what places nested
        // blocks inside their parent.
        if (dentro) dentro();
        linhas << (maiusculas ? QStringLiteral("SALVAR") : QStringLiteral("salvar")) + nome;
    };
    // Each row of the query as one block; the switches named are bound afresh.
    auto blocos = [&](const char* consulta, const QString& sql, const QString& nome,
                      const std::function<void(data::Query&)>& prepara = {},
                      const std::function<void(data::Query&)>& dentro = {}) {
        // Each call has a query of its own, so dentro may call blocos again while the outer query
        // stays on its row, as the unloading towns do. The parameters are bound before Open, and a
        // query with no rows writes nothing, not even an empty block.
        auto Q = ConsultaMDFe(consulta, sql, id);
        if (prepara) prepara(*Q);
        Q->Open();
        // Wraps dentro so that it receives the open query at its current row. When there is none,
        // an empty function is passed on, because bloco tests for that.
        for (; !Q->Eof(); Q->Next()) bloco(nome, *Q, dentro ? std::function<void()>([&] { dentro(*Q); }) : std::function<void()>());
    };
    auto nt2021001 = [&](data::Query& Q) {
        // To be used with queries whose SQL names NT_2021_001. The start date is looked up for
        // this manifest, since it depends on its company and model.
        Q.ParamByName(QStringLiteral("NT_2021_001"))->SetAsInteger(notaTecnicaVigente(QStringLiteral("2021.001"), 1.01, id));
    };

    // Grouping merges repeated towns, and the smallest id keeps the order of first entry: rows 5
    // (A), 6 (B) and 9 (A) give A and then B. The name is cut to 60 characters after the grouping,
    // which uses the full name.
    blocos("Q_TagsMDFeMunicipioCarregamento",
           QStringLiteral("SELECT LPAD(TO_CHAR(MUNICIPIO_CODIGO), 7, '0') \"cMunCarrega_21\", SUBSTR(MUNICIPIO_NOME, 1, 60) "
                          "\"xMunCarrega_22\", MIN(ID_MDFE_LOCAL_CARREGAMENTO) ID FROM VELDA_FIS.MDFE_LOCAL_CARREGAMENTO "
                          "WHERE ID_MDFE = :ID_MDFE GROUP BY MUNICIPIO_CODIGO, MUNICIPIO_NOME ORDER BY "
                          "MIN(ID_MDFE_LOCAL_CARREGAMENTO)"),
           QStringLiteral("infMunCarrega"));
    // The states follow the order of their ids, not the alphabet, and a state entered twice is
    // written twice.
    blocos("Q_TagsMDFePercurso",
           QStringLiteral("SELECT UF \"UFPer_24\", ID_MDFE_UF_PERCURSO FROM VELDA_FIS.MDFE_UF_PERCURSO WHERE ID_MDFE = "
                          ":ID_MDFE ORDER BY ID_MDFE_UF_PERCURSO"),
           QStringLiteral("infPercurso"));
    // One block per IBGE code, with the documents of that town nested by kind. The code is
    // selected twice: once as the written field and once as the unwritten key that the nested
    // queries read. MAX settles on one name when several CIDADE rows share a code.
    blocos("Q_TagsMunicipioDescarga",
           QStringLiteral("SELECT m.CODIGO_MUNICIPIO_IBGE \"cMunDescarga_46\", MAX(m.DESCRICAO) \"xMunDescarga_47\", "
                          "m.CODIGO_MUNICIPIO_IBGE FROM VELDA_FIS.MDFE_DOCUMENTO d JOIN VELDA_FIN.CIDADE m ON m.ID_CIDADE = "
                          "d.MUNICIPIO_DESCARREGAMENTO_ID WHERE d.ID_MDFE = :ID_MDFE GROUP BY m.CODIGO_MUNICIPIO_IBGE "
                          "ORDER BY m.CODIGO_MUNICIPIO_IBGE"),
           QStringLiteral("infMunDescarga"), {}, [&](data::Query& municipio) {
               // Taken from the town's current row; the four nested queries below are limited to
               // it through porMunicipio.
               const QVariant codigo = municipio.FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->Value();
               auto porMunicipio = [&](data::Query& Q) {
                   Q.ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->SetAsFloat(codigo.toDouble());
               };
               // The key of the linked CT-e is preferred, and the one on the document row is used
               // when there is no link or the linked record has no key yet.
               blocos("Q_TagsMDFeCTe",
                      SqlDocumentosMunicipio(1, {{"chCTe_49", "NVL(c.CHAVE_ACESSO, d.CHAVE_ACESSO)"}},
                                             QStringLiteral(" LEFT JOIN VELDA_FIS.CTE c ON c.ID_CTE = d.ID_CTE")),
                      QStringLiteral("infCTe"), porMunicipio);
               blocos("Q_TagsMDFeCT",
                      SqlDocumentosMunicipio(2,
                                             {{"nCT_52", "d.NUMERO_DOCUMENTO"},
                                              {"serie_53", "d.SERIE"},
                                              {"dEmi_55", Data("d.DATA_EMISSAO")},
                                              {"vCarga_56", "d.VALOR_TOTAL_CARGA"}},
                                             QString()),
                      QStringLiteral("infCT"), porMunicipio);
               // As with the CT-e, the linked note's key comes first. The second field is filled
               // for notes with issue form 5; a document without a linked note has a NULL form, so
               // the condition is not met and the field is NULL.
               blocos("Q_TagsMDFeNFe",
                      SqlDocumentosMunicipio(
                          3,
                          {{"chNFe_58", "NVL(n.CHAVE_ACESSO, d.CHAVE_ACESSO)"},
                           {"SegCodBarra_59", Quando("n.FORMA_EMISSAO = 5", "VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA(n.ID_NOTA_FISCAL)")}},
                          QStringLiteral(" LEFT JOIN VELDA_NFE.NOTA_FISCAL n ON n.ID_NOTA_FISCAL = d.ID_NOTA_FISCAL")),
                      QStringLiteral("infNFe"), porMunicipio);
               // This kind has no access key among its fields, so the note is described by its
               // issuer, number, series and date.
               blocos("Q_TagsMDFeNF",
                      SqlDocumentosMunicipio(4,
                                             {{"CNPJ_61", "d.EMITENTE_CNPJ"},
                                              {"UF_62", "m.UF"},
                                              {"nNF_63", "d.NUMERO_DOCUMENTO"},
                                              {"serie_64", "d.SERIE"},
                                              {"dEmi_65", Data("d.DATA_EMISSAO")},
                                              {"vNF_66", "d.VALOR_TOTAL_CARGA"},
                                              {"PIN_67", "d.EMITENTE_PIN_SUFRAMA"}},
                                             QString()),
                      QStringLiteral("infNF"), porMunicipio);
           });
    blocos("Q_TagsMDFeLacre",
           QStringLiteral("SELECT LACRE \"nLacre_77\", ID_MDFE_LACRE FROM VELDA_FIS.MDFE_LACRE WHERE ID_MDFE = :ID_MDFE "
                          "ORDER BY ID_MDFE_LACRE"),
           QStringLiteral("lacres"));
    blocos("Q_TagsMDFeModalRodoviario", SqlRodoviario(), QStringLiteral("Rodo"), nt2021001);
    // This filter is the same as the one in kTemCIOT, which holds back the contractors. The two
    // have to change together, or a manifest could send both groups or neither.
    blocos("Q_TagsMDFeCiotRodoviario",
           QStringLiteral("SELECT LPAD(REGISTRO_CIOT, 12, '0') \"CIOT_rodo_3\", CNPJ_RESPONSAVEL_CIOT \"CNPJ_rodo_161\", "
                          "ID_MDFE_CIOT FROM VELDA_FIS.MDFE_CIOT WHERE ID_MDFE = :ID_MDFE AND REGISTRO_CIOT IS NOT NULL "
                          "AND CNPJ_RESPONSAVEL_CIOT IS NOT NULL ORDER BY ID_MDFE_CIOT"),
           QStringLiteral("INFCIOT"));
    blocos("Q_TagsMDFeCondutor",
           QStringLiteral("SELECT NOME \"xNome_rodo_13\", CPF \"CPF_rodo_14\", ID_MDFE_MOTORISTA FROM "
                          "VELDA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = :ID_MDFE ORDER BY ID_MDFE_MOTORISTA"),
           QStringLiteral("condutor"));
    blocos("Q_TagsMDFeReboque", SqlReboques(), QStringLiteral("veicReboque"));
    // A toll row counts here whatever its values, and its mere existence also suppresses the
    // contractor blocks below. The toll type is written when note 2021.001 is in force.
    blocos("Q_TagsMDFeValePedagio",
           QStringLiteral("SELECT VALE_PEDAGIO_FORNECEDOR_CNPJ \"CNPJForn_rodo_25\", VALE_PEDAGIO_RESPONSAVEL_CNPJ "
                          "\"CNPJPg_rodo_26\", VALE_PEDAGIO_NUM_COMPROVANTE \"nCompra_rodo_27\", ") +
               Valor2("VALOR") +
               QStringLiteral(" \"vValePed_rodo_71\", CASE WHEN :NT_2021_001 = 1 THEN TIPO END \"tpValePed_rodo_212\", "
                              "ID_MDFE_VALE_PEDAGIO FROM VELDA_FIS.MDFE_VALE_PEDAGIO WHERE ID_MDFE = :ID_MDFE ORDER BY "
                              "ID_MDFE_VALE_PEDAGIO"),
           QStringLiteral("disp"), nt2021001);
    // Contractors are sent when the manifest has neither a complete CIOT nor a toll row: one toll
    // row is enough to drop them, while a CIOT row without its CNPJ is not. ID_MDFE occurs several
    // times in this SQL but is bound once, by name.
    blocos("Q_TagsMDFeContratante",
           QStringLiteral("SELECT CPF_CONTRATANTE \"CPF_rodo_172\", CNPJ_CONTRATANTE \"CNPJ_rodo_173\", NOME_CONTRATANTE "
                          "\"xNome_210\", ID_ESTRANGEIRO \"idEstrangeiro_211\", CASE WHEN :NT_2022_001 = 1 THEN "
                          "NUMERO_CONTRATO END \"NroContrato_219\", CASE WHEN :NT_2022_001 = 1 THEN ") +
               Valor2("VALOR_GLOBAL_CONTRATO") +
               QStringLiteral(" END \"vContratoGlobal_220\", ID_MDFE_CONTRATANTE FROM VELDA_FIS.MDFE_CONTRATANTE WHERE "
                              "ID_MDFE = :ID_MDFE AND NOT ") +
               QString::fromLatin1(kTemCIOT) +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.MDFE_VALE_PEDAGIO vp WHERE vp.ID_MDFE = :ID_MDFE) "
                              "ORDER BY ID_MDFE_CONTRATANTE"),
           QStringLiteral("INFCONTRATANTE"), [&](data::Query& Q) {
               Q.ParamByName(QStringLiteral("NT_2022_001"))->SetAsInteger(notaTecnicaVigente(QStringLiteral("2022.001"), 1, id));
           });
    // Responsible codes 4 and 5 are sent as 1 and 2, and other codes pass unchanged.
    blocos("Q_TagsMDFeSeguro",
           QStringLiteral("SELECT DECODE(RESPONSAVEL_SEGURO, 4, 1, 5, 2, RESPONSAVEL_SEGURO) \"respSeg_153\", "
                          "CNPJ_RESPONSAVEL \"CNPJ_154\", NOME_SEGURADORA \"xSeg_156\", CNPJ_SEGURADORA \"CNPJ_157\", "
                          "NUMERO_APOLICE \"nApol_158\", ID_MDFE_SEGURO FROM VELDA_FIS.MDFE_SEGURO WHERE ID_MDFE = :ID_MDFE "
                          "ORDER BY ID_MDFE_SEGURO"),
           QStringLiteral("seg"), {}, [&](data::Query& seguro) {
               // Built directly instead of through blocos because it is keyed by the insurance row
               // and has no ID_MDFE parameter to bind. ID_MDFE_SEGURO is the unwritten last column
               // of the outer query, yet it can still be read from it.
               data::Query Q(&Data_Base(), QStringLiteral("Q_TagsMDFeAverbacao"));
               // Oracle treats an empty text as NULL, so the TRIM test also skips numbers made up
               // of spaces.
               Q.SQL().Add(QStringLiteral("SELECT NUMERO_AVERBACAO \"nAver_159\", ID_MDFE_SEGURO_AVERBACAO FROM "
                                          "VELDA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = :ID_MDFE_SEGURO AND "
                                          "TRIM(NUMERO_AVERBACAO) IS NOT NULL ORDER BY ID_MDFE_SEGURO_AVERBACAO"));
               Q.ParamByName(QStringLiteral("ID_MDFE_SEGURO"))
                   ->SetAsFloat(seguro.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsFloat());
               Q.Open();
               for (; !Q.Eof(); Q.Next()) {
                   linhas << QStringLiteral("INCLUIRNAVER");
                   adicionaCamposTX2(Q, linhas);
                   linhas << QStringLiteral("SALVARNAVER");
               }
           });
    // The three switches named in SqlInfPag are bound here, each with the version its note is
    // looked up by.
    blocos("Q_TagsMDFeInfPag", SqlInfPag(), QStringLiteral("infPag"), [&](data::Query& Q) {
        nt2021001(Q);
        Q.ParamByName(QStringLiteral("NT_2021_002"))->SetAsInteger(notaTecnicaVigente(QStringLiteral("2021.002"), 1.02, id));
        Q.ParamByName(QStringLiteral("NT_2022_001"))->SetAsInteger(notaTecnicaVigente(QStringLiteral("2022.001"), 1, id));
    });
    // The components of the manifest's payments come together after the last infPag block, not
    // inside the payment they belong to. The type is padded before it is compared, so 7 is looked
    // up as 07, and a type absent from V_TIPO_COMPONENTE_FRETE is left out.
    blocos("Q_TagsMDFeComp",
           QStringLiteral("SELECT LPAD(TO_CHAR(c.TIPO_COMPONENTE), 2, '0') \"tpComp_194\", ") + Valor2("c.VALOR_COMPONENTE") +
               QStringLiteral(" \"vComp_195\", SUBSTR(c.DESCRICAO, 1, 60) \"xComp_196\", c.ID_MDFE_COMPONENTES_PAG_FRETE FROM "
                              "VELDA_FIS.MDFE_COMPONENTES_PAG_FRETE c JOIN VELDA_FIS.MDFE_PAGAMENTO_FRETE f ON "
                              "f.ID_MDFE_PAGAMENTO_FRETE = c.ID_MDFE_PAGAMENTO_FRETE WHERE f.ID_MDFE = :ID_MDFE AND "
                              "LPAD(TO_CHAR(c.TIPO_COMPONENTE), 2, '0') IN (SELECT t.CODIGO FROM VELDA_FIS.V_TIPO_COMPONENTE_FRETE t) "
                              "ORDER BY c.ID_MDFE_COMPONENTES_PAG_FRETE"),
           QStringLiteral("Comp"));
    {
        // Instalments numbered from "001" for each manifest, by due date.
        auto Q = ConsultaMDFe("Q_TagsMDFeInfPrazo",
                              QStringLiteral("SELECT ") + Data("pz.DATA_VENCIMENTO") + QStringLiteral(" \"dVenc_198\", ") +
                                  Valor2("pz.VALOR_CONTRATO") +
                                  QStringLiteral(" \"vParcela_199\", pz.ID_MDFE_PAGAMENTO_PRAZO FROM "
                                                 "VELDA_FIS.MDFE_PAGAMENTO_PRAZO pz JOIN VELDA_FIS.MDFE_PAGAMENTO_FRETE f ON "
                                                 "f.ID_MDFE_PAGAMENTO_FRETE = pz.ID_MDFE_PAGAMENTO_FRETE WHERE f.ID_MDFE = "
                                                 ":ID_MDFE AND NVL(f.TIPO_PAGAMENTO, 0) = 1 ORDER BY pz.DATA_VENCIMENTO, "
                                                 "pz.ID_MDFE_PAGAMENTO_PRAZO"),
                              id);
        Q->Open();
        // The count runs on across the manifest's payments and does not restart with each one.
        // Payments of a type other than 1, or with no type, are left out by the WHERE clause.
        int parcela = 0;
        for (; !Q->Eof(); Q->Next()) {
            // Written by hand instead of through blocos because the number comes from the counter,
            // not from a column. The width of 3 is a minimum: 1 gives 001, 12 gives 012 and 1000
            // stays 1000.
            linhas << QStringLiteral("incluirinfPrazo")
                   << QStringLiteral("nParcela_197=") + QStringLiteral("%1").arg(++parcela, 3, 10, QLatin1Char('0'));
            adicionaCamposTX2(*Q, linhas);
            linhas << QStringLiteral("salvarinfPrazo");
        }
    }
    // Comes last so that the stored copy holds the complete list of lines.
    gravarTX2MDFe(mdfe);
}

// Joins the lines with CR LF and stores them on the manifest's row. Anything derived from
// std::exception is swallowed here, so montarTX2MDFe returns normally even when the copy could not
// be saved.
void TF_eDoc::gravarTX2MDFe(const TMDFe& mdfe) {
    try {
        data::Query Q(&Data_Base());
        // The update and its COMMIT travel as one PL/SQL block. The COMMIT ends the session's
        // whole transaction, so other pending changes made on the same session become permanent
        // with it.
        Q.SQL().Add(QStringLiteral("BEGIN UPDATE VELDA_FIS.MDFE SET ARQUIVO_TX2 = :TX2 WHERE ID_MDFE = :ID_MDFE; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("TX2"))->SetAsMemo(mdfe.MDFe.join(QStringLiteral("\r\n")));
        Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(mdfe.id_mdfe);
        Q.ExecSQL();
    } catch (const std::exception&) {
        // The stored copy is for reference only: the manifest goes out without it.
    }
}
