// TF_eDoc for a point-of-sale caller: the TX2 batch of a coupon issued as an NFC-e or as an NF-e of the
// coupon, built from the coupon's rows on the coupon's connection and stored on the coupon.

#include <cmath>
#include <optional>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "edoc/manager/nfe/U_eDoc_GruposImposto.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

using Valor = std::optional<QString>;

// The field lines of one row: a missing value writes no line, any other its name, "=" and the value
// made one line and trimmed.
struct Campos {
    // A reference, not a copy: lines written through this object and lines the caller adds with <<
    // land in the same list in call order. The list must outlive the object.
    QStringList& linhas;
    void operator()(const char* nome, const Valor& valor) const {
        // Missing and empty differ here. A plain QString always converts to a present value, so an
        // empty address still writes "XLGR_C06=", while a Null read through F or Texto writes
        // nothing.
        if (!valor) return;
        linhas << QString::fromLatin1(nome) + QLatin1Char('=') + TextoEmUmaLinha(*valor).trimmed();
    }
};

// A null pointer counts as Null too, so the result of a FindField that found no column can be
// passed straight in.
bool Nulo(const data::Field* f) {
    return !f || f->IsNull();
}

// An amount with a dot and that many decimals (the layout's form), nothing for a Null.
Valor F(const data::Field* f, int casas) {
    // The Null test comes before AsFloat so that a column without a value leaves its line out
    // instead of sending 0.00.
    if (Nulo(f)) return std::nullopt;
    return FormataValorNFCe(f->AsFloat(), casas);
}

// The column as it is; a number unformatted, with the dot decimal the layout reads (2.5).
Valor Texto(const data::Field* f) {
    // Use this rather than AsString() when a Null column must leave the line out; a string handed
    // directly to Campos always produces a line.
    if (Nulo(f)) return std::nullopt;
    return TextoCampoTX2(*f);
}

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// The phone as the layout wants it: digits left-padded to 12, from the second (11 digits).
QString Fone(const QString& texto) {
    // A ten-digit 1134567890 becomes 001134567890 and leaves as 01134567890; an eleven-digit
    // 11987654321 gains one zero and loses it again. Padding never cuts, so 13 digits leave as 12,
    // and a phone without digits becomes eleven zeros.
    return Digitos(texto).rightJustified(12, QLatin1Char('0')).mid(1);
}

QString IniciaisMaiusculas(const QString& texto) {
    // Everything is lowered first, then the loop raises the first letter after each character that
    // is neither letter nor digit: "SANTA BARBARA D'OESTE" gives "Santa Barbara D'Oeste". A digit
    // counts as part of a word, so "3A" becomes "3a".
    QString r = texto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        inicio = !c.isLetterOrNumber();
    }
    return r;
}

// Compares the whole code exactly, so "00" does not match "000" and an empty code belongs to no
// set.
bool Em(const QString& cst, std::initializer_list<const char*> conjunto) {
    for (const char* c : conjunto)
        if (cst == QLatin1String(c)) return true;
    return false;
}

// The widest set: the other lists below hold only codes that are also here. A code left out of it
// gets no ORIG_N11, CST_N12 or CSOSN_N12A line. At namespace scope the list's backing array lives
// as long as the program, which is why these can be kept as initializer_list.
const std::initializer_list<const char*> kA = {"000", "010", "020", "030", "040", "041", "050", "051", "060", "070",
                                               "090", "100", "101", "102", "110", "120", "130", "140", "141", "150",
                                               "151", "160", "170", "190", "200", "201", "202", "210", "220", "230",
                                               "240", "241", "250", "251", "260", "270", "290", "500", "900"};
// Items whose own ICMS base, rate and value are written; the header sums for VBC_W03 and VICMS_W04
// use the same list, which keeps totals and items on the same codes.
const std::initializer_list<const char*> kT = {"000", "010", "020", "051", "070", "090", "100", "110", "120", "151",
                                               "170", "190", "200", "210", "220", "251", "270", "290", "900"};
// Items that get the ST base, rate and value lines.
const std::initializer_list<const char*> kS = {"010", "030", "070", "110", "130", "170", "190", "201",
                                               "202", "210", "230", "270", "290", "900"};
// Items that may carry a base reduction; the line still depends on the percentage not being zero.
const std::initializer_list<const char*> kR = {"020", "051", "070", "090", "120", "151", "170",
                                               "190", "220", "251", "270", "290", "900"};
// Items that may carry the relieved ICMS value, written when it is above zero and the layout
// version does not begin with 3.
const std::initializer_list<const char*> kD = {"020", "030", "040", "041", "050", "070", "090", "120", "130", "140", "141",
                                               "150", "170", "190", "220", "230", "240", "241", "250", "270", "290"};
// Codes sent whole as CSOSN. EmC repeats this list as its exclusions, so a change here has to be
// made there as well, or an item would get both CST_N12 and CSOSN_N12A, or neither.
const std::initializer_list<const char*> kN = {"101", "102", "201", "202", "500", "900"};
const std::initializer_list<const char*> kN1 = {"101", "201", "900"};
// Holds the codes of kS plus 090 and picks the items that enter VBCST_W05, whereas kS picks the
// item lines. The two lists are separate, so a new code is not shared between them.
const std::initializer_list<const char*> kSTTotal = {"010", "030", "070", "090", "110", "130", "170", "190",
                                                     "201", "202", "210", "230", "270", "290", "900"};

// The codes of kA that are not in kN: "010" passes, "102" and "900" do not. Each code of kA
// therefore gets exactly one of CST_N12 and CSOSN_N12A.
bool EmC(const QString& cst) {
    return Em(cst, kA) && !Em(cst, {"101", "102", "201", "202", "500", "900"});
}

bool EmM(const QString& cst) {
    // The length test must come first, since at(0) on an empty code would read out of bounds. The
    // first digit may be 0 to 8: "040" and "851" pass, "940" fails here and "060" fails on its
    // ending.
    if (cst.size() != 3 || cst.at(0) < u'0' || cst.at(0) > u'8') return false;
    const QString fim = cst.mid(1);
    return fim == QLatin1String("30") || fim == QLatin1String("40") || fim == QLatin1String("41") ||
           fim == QLatin1String("51");
}

double Num(data::Dataset& q, const char* campo) {
    // FindField with Nulo makes an absent column count as 0.0, just like a Null one. That suits
    // the sums, but a mistyped column name would add up to zero without any error; C goes through
    // FieldByName instead.
    data::Field* f = q.FindField(QString::fromLatin1(campo));
    return Nulo(f) ? 0.0 : f->AsFloat();
}

data::Field* C(data::Dataset& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo));
}

}  // namespace

// Rounds explicitly before printing, so a tie goes away from zero: 0.125 with two decimals gives
// "0.13" and -0.125 gives "-0.13". QString::number ignores the system locale, so the separator
// stays a dot, and it pads with zeros: 3 becomes "3.00".
QString FormataValorNFCe(double valor, int casas) {
    const double arredondado =
        hostdb::decimal::round(valor, casas, hostdb::decimal::Rounding::HalfAwayFromZero);
    return QString::number(arredondado, 'f', casas);
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe tipo) {
    // Each call uses up a number of the sequence, and a rollback does not give it back, so call it
    // once per batch and expect gaps. NFC-e and NF-e count separately, and any type other than
    // teNFCE takes the NF-e sequence.
    data::Query Q(&BancoCupom());
    Q.SQL().Add(tipo == teNFCE ? QStringLiteral("SELECT VELDA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL")
                               : QStringLiteral("SELECT VELDA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL"));
    Q.Open();
    return Q.Fields(0)->AsFloat();
}

void TF_eDoc::EscreverCamposTX2(QStringList& linhas, data::Dataset& consulta) {
    // The last column is the row's key.
    for (int i = 0; i + 1 < consulta.FieldCount(); ++i) {
        // The column name becomes the name on the line, so the aliases and the column order of the
        // caller's SELECT are part of the format: a row A, B, ID writes A= and B= only. A query
        // with a single column writes nothing.
        data::Field* campo = consulta.Fields(i);
        if (campo->IsNull()) continue;
        linhas << campo->FieldName() + QLatin1Char('=') + TextoCampoTX2(*campo);
    }
}

// Stores the lines as they stand in nfce.NFCe, so it has to run after GerarTX2NFCe has filled
// them.
void TF_eDoc::GravarTX2Cupom(const TNFCe& nfce) {
    try {
        data::Query Q(&BancoCupom());
        // The COMMIT inside the block ends the whole transaction of the coupon's connection, not
        // just this update. Work still pending there is committed with it and can no longer be
        // rolled back.
        Q.SQL().Add(QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("TXT2"))->SetAsString(TextoAnsi(nfce.NFCe.join(QStringLiteral("\r\n"))));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(nfce.id_NFCe);
        Q.ExecSQL();
    } catch (const std::exception&) {
        // The stored copy is for reference only: the send goes on.
    }
}

// Without an address no line is added at all, neither subject nor attachment, so the batch carries
// no e-mail request.
void TF_eDoc::GerarEmailTX2NFCe(QStringList& linhas, double id_cupom, TTipoEnvioNFCe tipo) {
    data::Query Q(&BancoCupom());
    Q.SQL().Add(QStringLiteral("SELECT EMAIL FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cupom);
    Q.Open();
    // An unknown coupon is treated like one without an e-mail, which avoids reading a field of an
    // empty result.
    const QString email = Q.IsEmpty() ? QString() : Q.Fields(0)->AsString();
    // Trimming serves the test only; the address is written as stored.
    if (email.trimmed().isEmpty()) return;
    linhas << QStringLiteral("EmailDestinatario=") + email;
    if (tipo == teNFCE)
        linhas << QStringLiteral("Assunto= Você recebeu uma NFC-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    else
        linhas << QStringLiteral("Assunto= Você recebeu uma NF-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    linhas << QStringLiteral("AnexaPDF=1");
}

// The screen label is the cheap source; only when it is blank is the manager asked for its status.
// If neither gives text, left(1) of an empty string returns an empty string, not an error.
QString TF_eDoc::letraAmbienteCupom() {
    const QString rotulo = lblAmbiente->Caption().trimmed();
    if (!rotulo.isEmpty()) return rotulo.left(1);
    TStatusNFCe status;
    ValidarStatusNFCe(requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/status")), status);
    return status.Ambiente.left(1);
}

// Takes id_NFCe and TipoEnvio from nfce, reads the coupon as one wide row and its items in a
// second query, and walks the items twice: first for the header totals, then for the item blocks,
// because the totals precede the items in the batch.
void TF_eDoc::GerarTX2NFCe(TNFCe& nfce, ui::RichEdit*) {
    const double id = nfce.id_NFCe;
    const bool nfe = nfce.TipoEnvio != teNFCE;
    data::Database& banco = BancoCupom();
    const QString ambiente = letraAmbienteCupom();
    // Blocks are opened and closed by bare command lines: INCLUIR here is matched by SALVAR at the
    // end, and each INCLUIRITEM by a SALVARITEM.
    QStringList linhas{QStringLiteral("INCLUIR")};
    Campos campo{linhas};

    data::Query Q(&banco, QStringLiteral("Q_CupomTX2"));
    // C.* brings in every coupon column, so the company, customer and property columns with common
    // names carry the prefixes EMP_, CLI_ and PR_; an unprefixed INSCRICAO_ESTADUAL is the
    // coupon's own. The joins are all LEFT, so a coupon without customer, property or category
    // still returns its row and those columns come back Null.
    Q.SQL().Add(QStringLiteral(
        "SELECT C.*, NVL(M.CODIGO, '65') MODELO, P.VERSAO_XML_NFCE, P.VERSAO_XML, P.IDENTIFICACAO_AMBIENTE_NFCE, "
        "P.CNPJ_RESP_TECNICO, P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO, "
        "E.CGC, E.RAZAO_SOCIAL EMP_RAZAO, E.NOME_FANTASIA EMP_FANTASIA, E.ENDERECO EMP_ENDERECO, E.NUMERO EMP_NUMERO, "
        "E.BAIRRO EMP_BAIRRO, E.CEP EMP_CEP, E.FONE EMP_FONE, E.INSCRICAO_ESTADUAL EMP_IE, E.REGIME_TRIBUTARIO, "
        "EC.CIDADE EMP_CIDADE, EC.UF EMP_UF, EC.CODIGO_IBGE EMP_IBGE, "
        "K.UTILIZA_INTERMEDIADOR, D.FORMA_IMPRESSAO, D.NFCE_IMPRESSORA, "
        "CL.RAZAO_SOCIAL CLI_RAZAO, CL.TIPO_PESSOA, CL.ENDERECO CLI_ENDERECO, CL.NUMERO CLI_NUMERO, CL.BAIRRO CLI_BAIRRO, "
        "CL.CEP CLI_CEP, CL.FONE CLI_FONE, CL.INSCRICAO_ESTADUAL CLI_IE, CL.SUFRAMA, CC.CIDADE CLI_CIDADE, "
        "CC.UF CLI_UF, CC.CODIGO_IBGE CLI_IBGE, EN.NAO_CONTRIBUINTE_ICMS, "
        "PR.ID_PROPRIEDADE_RURAL PR_ID, PR.CNPJ_PROPRIEDADE, PR.ENDERECO PR_ENDERECO, PR.NUMERO PR_NUMERO, "
        "PR.BAIRRO PR_BAIRRO, PR.CEP PR_CEP, PR.FONE PR_FONE, PC.CIDADE PR_CIDADE, PC.UF PR_UF, PC.CODIGO_IBGE PR_IBGE, "
        "VELDA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) DHEMI, "
        "TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS') DEMI, "
        "VELDA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) INDPAG "
        "FROM VELDA_PDV.CUPOM C LEFT JOIN VELDA_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
        "C.ID_MODELO_DOCUMENTO_EFD LEFT JOIN VELDA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA LEFT JOIN VELDA_PDV.CEP EC ON EC.CEP = E.CEP "
        "LEFT JOIN VELDA_PDV.CATEGORIA_PEDIDO K ON K.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
        "LEFT JOIN VELDA_PDV.PDV D ON D.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV "
        "LEFT JOIN VELDA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE LEFT JOIN VELDA_PDV.CEP CC ON CC.CEP = CL.CEP "
        "LEFT JOIN VELDA_PDV.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE "
        "LEFT JOIN VELDA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN VELDA_PDV.CEP PC ON PC.CEP = PR.CEP WHERE C.ID_CUPOM = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q.Open();
    // The cast to qint64 prints every digit; a double printed by default keeps six significant
    // digits, so 1234567 would show as 1.23457e+06.
    if (Q.IsEmpty()) throw rtl::Exception(QStringLiteral("Cupom não encontrado: ") + QString::number(qint64(id)));

    const QString versaoNFCe = C(Q, "VERSAO_XML_NFCE")->AsString();
    const QString versaoNFe = C(Q, "VERSAO_XML")->AsString();
    const bool nfe310 = versaoNFe == QLatin1String("3.10");
    // True for every NFC-e, and for an NF-e of version 3.10 or 4.00 compared as exact text. Any
    // other NF-e version takes the older fields, such as a date without offset.
    const bool novoLayout = !nfe || nfe310 || versaoNFe == QLatin1String("4.00");
    const QString kind = nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE");
    const QString chave = C(Q, "CHAVE_ACESSO")->AsString();
    const QString cpf = C(Q, "CPF")->AsString();
    // Eleven zeros mark an unidentified consumer, for whom no name or address is written. A Null
    // CPF is a different case: the document line is skipped, but name and address still go out.
    const bool anonimo = cpf == QLatin1String("00000000000");
    const bool homologacao = C(Q, "IDENTIFICACAO_AMBIENTE_NFCE")->AsInteger() == 2;
    const QString empresaIbge = C(Q, "EMP_IBGE")->AsString();
    const double empresa = C(Q, "CODIGO_EMPRESA")->AsFloat();
    const QString modelo = C(Q, "MODELO")->AsString();

    // The operation nature of the largest item total.
    data::Query Q_Natureza(&banco);
    // Only the first row is used, so the order decides. Oracle sorts Nulls first in a descending
    // order, and NVL keeps a nature whose items have no gross value from winning over one that
    // totals 100.
    Q_Natureza.SQL().Add(QStringLiteral(
        "SELECT I.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO, SUM(NVL(I.VALOR_BRUTO, 0)) TOTAL FROM VELDA_PDV.CUPOM_ITEM I "
        "LEFT JOIN VELDA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
        "WHERE I.ID_CUPOM = :ID GROUP BY I.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO ORDER BY 3 DESC"));
    Q_Natureza.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q_Natureza.Open();

    // Whether an item of CST 900 exists.
    data::Query Q_Cst900(&banco);
    // An aggregate without GROUP BY returns one row even when nothing matches, so the field can be
    // read without an IsEmpty test; Null then means no such item.
    Q_Cst900.SQL().Add(QStringLiteral(
        "SELECT MAX(ID_CUPOM) EXISTE FROM VELDA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :ID AND ICMS_CST = '900'"));
    Q_Cst900.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q_Cst900.Open();
    const bool existeCst900 = !Q_Cst900.Fields(0)->IsNull();

    data::Query Q_Itens(&banco, QStringLiteral("Q_ItensCupomTX2"));
    // The row order sets the item numbers. PRIMEIRO_INS repeats the coupon's lowest SEQUENCIAL_INS
    // on every row, so each item can be compared with it without a further query.
    Q_Itens.SQL().Add(QStringLiteral(
        "SELECT I.*, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, F.CODIGO_NCM, F.CODIGO_CEST, "
        "(SELECT MIN(X.SEQUENCIAL_INS) FROM VELDA_PDV.CUPOM_ITEM X WHERE X.ID_CUPOM = I.ID_CUPOM) PRIMEIRO_INS "
        "FROM VELDA_PDV.CUPOM_ITEM I LEFT JOIN VELDA_PDV.PRODUTO P ON P.ID_PRODUTO = I.ID_PRODUTO "
        "LEFT JOIN VELDA_PDV.CLASSIFICACAO_FISCAL F ON F.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
        "WHERE I.ID_CUPOM = :ID ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM"));
    Q_Itens.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q_Itens.Open();

    // ---- header
    const QString natureza = Q_Natureza.IsEmpty()
                                 ? QString()
                                 : C(Q_Natureza, "CODIGO_NATUREZA_OPERACAO")->AsString() + QLatin1Char(' ') +
                                       C(Q_Natureza, "DESCRICAO")->AsString().left(60);
    campo("ID_A03", kind + chave);
    campo("VERSAO_A02", nfe ? versaoNFe : versaoNFCe);
    // The first two digits of the IBGE municipality code are the state's: 3550308 gives 35. The
    // same two digits choose the time offset of the issue date.
    campo("CUF_B02", empresaIbge.left(2));
    // Without a stored code the coupon id stands in, cast to an integer for the same reason as in
    // the error message above.
    campo("CNF_B03", Nulo(C(Q, "SENHA_CHAVE_ACESSO")) ? QString::number(qint64(id)) : C(Q, "SENHA_CHAVE_ACESSO")->AsString());
    campo("NATOP_B04", natureza);
    if (nfe310) campo("INDPAG_B05", Texto(C(Q, "INDPAG")));
    campo("MOD_B06", Texto(C(Q, "CODIGO_MODELO_DOCUMENTO")));
    // Series and number come in pairs of columns, SERIE_NFE with NUMERO_DOCUMENTO and SERIE with
    // NUMERO_CUPOM; both choices must follow the same flag.
    campo("SERIE_B07", Texto(C(Q, nfe ? "SERIE_NFE" : "SERIE")));
    campo("NNF_B08", Texto(C(Q, nfe ? "NUMERO_DOCUMENTO" : "NUMERO_CUPOM")));
    if (novoLayout) {
        // The sale's instant as the coupon keeps it, written in the offset of the issuer's state: the day
        // the consumer's QR code carries is the state's. Sent online, a coupon of today is issued now; one
        // issued offline keeps the moment its printed DANFE and QR code already carry.
        const QString fusoEmitente = rtl::FusoDoCodigoUF(empresaIbge.left(2));
        const Valor guardada = Texto(C(Q, "DHEMI"));
        const QDateTime emissao = rtl::InstanteDoTexto(guardada.value_or(QString()), fusoEmitente);
        const bool offline = Texto(C(Q, "TIPO_EMISSAO_NFCE")).value_or(QString()).trimmed() == QLatin1String("9");
        const QString comFuso = rtl::DataHoraComFuso(emissao, fusoEmitente);
        // A stored text that cannot be read as an instant goes out unchanged, and a Null one
        // leaves the line out, so a bad date does not stop the batch at this point.
        campo("DHEMI_B09", !emissao.isValid() ? guardada
                           : offline          ? Valor(comFuso)
                                              : Valor(rtl::EmissaoComFuso(guardada.value_or(QString()), fusoEmitente)));
    } else
        campo("DEMI_B09", Texto(C(Q, "DEMI")));
    campo("TPNF_B11", QStringLiteral("1"));
    if (novoLayout) campo("IDDEST_B11A", QStringLiteral("1"));
    campo("CMUNFG_B12", empresaIbge);
    campo("TPIMP_B21", nfe ? QStringLiteral("1") : QStringLiteral("4"));
    campo("TPEMIS_B22", Texto(C(Q, "TIPO_EMISSAO_NFCE")));
    // The check digit is the 44th character of the access key, index 43 counting from zero. A
    // shorter key yields an empty value, not an error.
    campo("CDV_B23", chave.mid(43, 1));
    campo("TPAMB_B24", Texto(C(Q, "IDENTIFICACAO_AMBIENTE_NFCE")));
    campo("FINNFE_B25", QStringLiteral("1"));
    if (novoLayout) {
        campo("INDFINAL_B25A", QStringLiteral("1"));
        campo("INDPRES_B25B", QStringLiteral("1"));
        // The field exists only once the technical note is in force for this model, environment
        // and company. An invalid date or one still to come leaves the line out, and the
        // comparison uses the server's clock rather than the workstation's.
        const QDateTime vigencia = DataVigenciaNotaTecnicaPDV(QStringLiteral("2020.006"), modelo, ambiente, 1.10, empresa);
        if (vigencia.isValid() && vigencia <= fDataServidor())
            campo("indIntermed_b25c",
                  Nulo(C(Q, "UTILIZA_INTERMEDIADOR")) ? QStringLiteral("0") : C(Q, "UTILIZA_INTERMEDIADOR")->AsString());
    }
    campo("PROCEMI_B26", QStringLiteral("0"));
    campo("VERPROC_B27", QStringLiteral("0"));
    // Padding restores leading zeros: a stored number of 13 digits goes out with 14.
    campo("CNPJ_C02", Digitos(C(Q, "CGC")->AsString()).rightJustified(14, QLatin1Char('0')));
    campo("XNOME_C03", Texto(C(Q, "EMP_RAZAO")));
    campo("XFANT_C04", Texto(C(Q, "EMP_FANTASIA")));
    campo("XLGR_C06", C(Q, "EMP_ENDERECO")->AsString().trimmed());
    const QString numeroEmpresa = C(Q, "EMP_NUMERO")->AsString().trimmed();
    campo("NRO_C07", numeroEmpresa.isEmpty() ? QStringLiteral("SN") : numeroEmpresa);
    campo("XBAIRRO_C09", C(Q, "EMP_BAIRRO")->AsString().trimmed());
    campo("CMUN_C10", empresaIbge);
    campo("XMUN_C11", Texto(C(Q, "EMP_CIDADE")));
    campo("UF_C12", Texto(C(Q, "EMP_UF")));
    campo("CEP_C13", C(Q, "EMP_CEP")->AsString().remove(QLatin1Char('-')));
    campo("CPAIS_C14", QStringLiteral("1058"));
    campo("XPAIS_C15", QStringLiteral("BRASIL"));
    campo("FONE_C16", Fone(C(Q, "EMP_FONE")->AsString()));
    campo("IE_C17", Digitos(C(Q, "EMP_IE")->AsString()));
    campo("CRT_C21", Texto(C(Q, "REGIME_TRIBUTARIO")));

    // ---- recipient
    const bool temPropriedade = !Nulo(C(Q, "PR_ID"));
    const bool exterior = C(Q, "CLI_UF")->AsString() == QLatin1String("EX");
    // The rural property's CNPJ, when there is one, takes the place of the document typed on the
    // coupon, though only if the coupon has a document at all. Otherwise the coupon's own is used,
    // and a customer whose state is EX gets no document line.
    if (Nulo(C(Q, "CNPJ_PROPRIEDADE"))) {
        if (!Nulo(C(Q, "CPF")) && !anonimo && !exterior) {
            // Length alone tells the two apart: 14 characters is a CNPJ, any other length a CPF.
            // The column must therefore hold bare digits, since a CPF written with dots and dash
            // also has 14 characters.
            if (cpf.size() == 14)
                campo("CNPJ_E02", cpf);
            else
                campo("CPF_E03", cpf);
        }
    } else if (!Nulo(C(Q, "CPF"))) {
        campo("CNPJ_E02", Digitos(C(Q, "CNPJ_PROPRIEDADE")->AsString()));
    }
    // In the test environment the fixed text replaces the customer's real name; this case has to
    // be tested before the ordinary one.
    if (homologacao && !anonimo)
        campo("XNOME_E04", QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    else if (!anonimo)
        campo("XNOME_E04", Texto(C(Q, "CLI_RAZAO")));
    if (!anonimo) {
        // The prefix switches the whole address between property and customer, so any column read
        // through col needs both a PR_ and a CLI_ alias in the query. The name line above stays
        // the customer's in either case.
        const char* p = temPropriedade ? "PR_" : "CLI_";
        auto col = [&](const char* nome) { return C(Q, (QByteArray(p) + nome).constData()); };
        const QString numero = col("NUMERO")->AsString().trimmed();
        campo("XLGR_E06", col("ENDERECO")->AsString().trimmed());
        campo("NRO_E07", numero.isEmpty() ? QStringLiteral("S/N") : numero);
        campo("XBAIRRO_E09", Texto(col("BAIRRO")));
        campo("CMUN_E10", Texto(col("IBGE")));
        campo("XMUN_E11", IniciaisMaiusculas(col("CIDADE")->AsString()));
        campo("UF_E12", Texto(col("UF")));
        campo("CEP_E13", col("CEP")->AsString().remove(QLatin1Char('-')));
        campo("FONE_E16", Fone(col("FONE")->AsString()));
        campo("CPAIS_E14", QStringLiteral("1058"));
        campo("XPAIS_E15", QStringLiteral("BRASIL"));
    }
    // The registration typed on the coupon wins; a Null or blank one falls back to the customer's
    // record.
    const QString ie = Nulo(C(Q, "INSCRICAO_ESTADUAL")) || C(Q, "INSCRICAO_ESTADUAL")->AsString().trimmed().isEmpty()
                           ? C(Q, "CLI_IE")->AsString()
                           : C(Q, "INSCRICAO_ESTADUAL")->AsString();
    const bool ieIsenta = ie.trimmed().isEmpty() || ie.trimmed().toUpper() == QLatin1String("ISENTO") ||
                          ie.trimmed().toUpper() == QLatin1String("ISENTA");
    // The newer layout leaves the line out for an exempt or digitless registration, whereas the
    // older one always writes it, so "ISENTO" gives an empty "IE_E17=".
    if (nfe) {
        if (novoLayout) {
            if (!ieIsenta && !Digitos(ie).isEmpty()) campo("IE_E17", Digitos(ie));
        } else {
            campo("IE_E17", Digitos(ie));
        }
    }
    if (!nfe) {
        if (versaoNFCe != QLatin1String("3.00")) campo("INDIEDEST_E16A", QStringLiteral("9"));
    } else if (novoLayout) {
        // The order of the tests matters: a person of type F, or an entity flagged as a
        // non-contributor, gets 9 even when a registration is on file. Only the others are split
        // into exempt (2) and contributor (1).
        const QString pessoa = C(Q, "TIPO_PESSOA")->AsString();
        if (pessoa == QLatin1String("E") || pessoa == QLatin1String("F") || C(Q, "NAO_CONTRIBUINTE_ICMS")->AsInteger() == 1)
            campo("INDIEDEST_E16A", QStringLiteral("9"));
        else if (ieIsenta)
            campo("INDIEDEST_E16A", QStringLiteral("2"));
        else
            campo("INDIEDEST_E16A", QStringLiteral("1"));
    }
    if (!anonimo && !C(Q, "SUFRAMA")->AsString().trimmed().isEmpty()) campo("ISUF_E18", C(Q, "SUFRAMA")->AsString());
    campo("INFCPL_Z03", Texto(C(Q, "OBSERVACOES")));

    // ---- sums over the items
    double desoneracao = 0, baseTotal = 0, baseT = 0, icmsT = 0, baseST = 0, st = 0, bruto = 0, ipi = 0, pis = 0,
           cofins = 0, outro = 0, desconto = 0, vnf = 0, tributos = 0;
    bool algumT = false;
    for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
        const QString cst = C(Q_Itens, "ICMS_CST")->AsString();
        desoneracao += Num(Q_Itens, "VALOR_DESONERACAO_BENEFICIO");
        // Counts the base of every item whatever its code, unlike baseT; it serves only to tell
        // whether the coupon has any ICMS base.
        baseTotal += Num(Q_Itens, "ICMS_BASE_CALCULO");
        if (Em(cst, kT)) {
            algumT = true;
            baseT += Num(Q_Itens, "ICMS_BASE_CALCULO");
            icmsT += Num(Q_Itens, "ICMS_VALOR");
        }
        if (Em(cst, kSTTotal)) baseST += Num(Q_Itens, "ICMS_ST_BASE_CALCULO");
        st += Num(Q_Itens, "ICMS_ST_VALOR");
        bruto += Num(Q_Itens, "VALOR_BRUTO");
        ipi += Num(Q_Itens, "IPI_VALOR");
        pis += Num(Q_Itens, "PIS_VALOR");
        cofins += Num(Q_Itens, "COFINS_VALOR");
        outro += Num(Q_Itens, "VALOR_ACRESCIMO") + Num(Q_Itens, "VALOR_ACRESCIMO_VENDA");
        desconto += Num(Q_Itens, "VALOR_DESCONTO") + Num(Q_Itens, "VALOR_DESCONTO_VENDA");
        // Per item: gross, less both discounts, plus ST, both surcharges and IPI. Gross 100,
        // discount 5, ST 3, surcharge 2 and IPI 4 give 104. PIS and COFINS are totalled apart and
        // do not enter.
        vnf += Num(Q_Itens, "VALOR_BRUTO") - Num(Q_Itens, "VALOR_DESCONTO") - Num(Q_Itens, "VALOR_DESCONTO_VENDA") +
               Num(Q_Itens, "ICMS_ST_VALOR") + Num(Q_Itens, "VALOR_ACRESCIMO") + Num(Q_Itens, "VALOR_ACRESCIMO_VENDA") +
               Num(Q_Itens, "IPI_VALOR");
        const double aproximado = Num(Q_Itens, "VALOR_APROXIMADO_TRIBUTOS");
        // The approximate tax is preferred when it is above zero, otherwise the total tax counts.
        // The item line vTotTrib_M02 makes the same choice, and the two must change together for
        // header and items to agree.
        tributos += aproximado > 0 ? aproximado : Num(Q_Itens, "VALOR_TOTAL_TRIBUTOS");
    }
    auto f2 = [](double v) { return FormataValorNFCe(v, 2); };
    if (!nfe && versaoNFCe != QLatin1String("3.10")) campo("VICMSDESON_W04A", f2(desoneracao));
    if (versaoNFCe != QLatin1String("3.10")) campo("VFCP_W04H", QStringLiteral("0.00"));
    campo("CNPJ_ZD02", Texto(C(Q, "CNPJ_RESP_TECNICO")));
    campo("XCONTATO_ZD04", Texto(C(Q, "NOME_RESP_TECNICO")));
    campo("EMAIL_ZD05", Texto(C(Q, "EMAIL_RESP_TECNICO")));
    campo("FONE_ZD06", Texto(C(Q, "FONE_RESP_TECNICO")));

    // ---- totals
    const bool semBase = baseTotal == 0 || (C(Q, "REGIME_TRIBUTARIO")->AsInteger() == 1 && !existeCst900);
    campo("VBC_W03", semBase || !algumT ? QStringLiteral("0.00") : f2(baseT));
    campo("VICMS_W04", f2(icmsT));
    campo("VBCST_W05", f2(baseST));
    campo("VST_W06", f2(st));
    if (!nfe310) {
        campo("VFCPST_W06A", QStringLiteral("0.00"));
        campo("VFCPSTRET_W06B", QStringLiteral("0.00"));
    }
    campo("VPROD_W07", f2(bruto));
    campo("VII_W11", f2(ipi));
    campo("VIPI_W12", f2(ipi));
    if (!nfe310) campo("VIPIDEVOL_W12A", QStringLiteral("0.00"));
    campo("VPIS_W13", f2(pis));
    campo("VCOFINS_W14", f2(cofins));
    campo("VOUTRO_W15", f2(outro));
    campo("VDESC_W10", f2(desconto));
    campo("VNF_W16", f2(vnf));
    campo("vTotTrib_W16a", f2(tributos));
    campo("vICMSDeson_W04a", f2(desoneracao));
    if (!nfe310) campo("VFCP_W04H", QStringLiteral("0.00"));
    campo("VFRETE_W08", QStringLiteral("0.00"));
    campo("VSEG_W09", QStringLiteral("0.00"));
    campo("MODFRETE_X02", QStringLiteral("9"));

    // ---- items
    const bool tipoNotaNFe = C(Q, "TIPO_NOTA")->AsString() == QLatin1String("NFE");
    const bool ramoAntigo = (tipoNotaNFe ? versaoNFe : versaoNFCe).left(1) == QLatin1String("3");
    const bool itemNFCe = C(Q, "TIPO_NOTA")->AsString() == QLatin1String("NFCE");
    int numero = 0;
    for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
        linhas << QStringLiteral("INCLUIRITEM");
        // Taken after INCLUIRITEM is added, so it points at the item's first field line and the
        // command itself stays outside the range rearranged at the end of the loop.
        const qsizetype inicioItem = linhas.size();
        const QString cst = C(Q_Itens, "ICMS_CST")->AsString();
        // These helpers read whatever row Q_Itens stands on when they are called, so they are
        // valid only inside this pass of the loop.
        auto f = [&](const char* c, int casas = 2) { return F(C(Q_Itens, c), casas); };
        auto t = [&](const char* c) { return Texto(C(Q_Itens, c)); };
        // Leaves the line out for zero as well as for Null, where t would write a 0.
        auto semZero = [&](const char* c) -> Valor {
            return Num(Q_Itens, c) == 0 ? Valor() : Texto(C(Q_Itens, c));
        };
        campo("NITEM_H02", QString::number(++numero));
        // The older form needs the line present but empty: the single space is trimmed away and
        // "CEAN_I03=" remains.
        campo("CEAN_I03", ramoAntigo ? Valor(QStringLiteral(" ")) : t("CODIGO_BARRA"));
        campo("CPROD_I02", t("CODIGO_PRODUTO"));
        // Compares with the lowest insertion number rather than with item 1, so if several rows
        // share that number, each of them gets the test text.
        const bool primeiro = C(Q_Itens, "SEQUENCIAL_INS")->AsFloat() == C(Q_Itens, "PRIMEIRO_INS")->AsFloat();
        campo("XPROD_I04", homologacao && primeiro
                               ? Valor(QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"))
                               : t("DESCRICAO"));
        if (!Nulo(C(Q_Itens, "CODIGO_NCM"))) {
            const QString ncm = C(Q_Itens, "CODIGO_NCM")->AsString().trimmed();
            // Dots go and lost leading zeros come back: "101.21.00" becomes 01012100. The code 99
            // is passed on as it is, because padding would turn it into 00000099. The copy is
            // needed because remove edits its string in place.
            campo("NCM_I05", ncm == QLatin1String("99") ? ncm : QString(ncm).remove(QLatin1Char('.')).rightJustified(8, QLatin1Char('0')));
        }
        // The same treatment with seven digits: "3.021.00" becomes 0302100.
        if (!Nulo(C(Q_Itens, "CODIGO_CEST")))
            campo("CEST_I05c", C(Q_Itens, "CODIGO_CEST")->AsString().remove(QLatin1Char('.')).rightJustified(7, QLatin1Char('0')));
        if (!ramoAntigo) campo("cBenef_I05f", t("CODIGO_BENEFICIO_ICMS"));
        campo("CFOP_I08", t("CODIGO_NATUREZA_OPERACAO"));
        campo("UCOM_I09", t("CODIGO_UNIDADE_MEDIDA"));
        campo("UTRIB_I13", t("CODIGO_UNIDADE_MEDIDA"));
        // Quantities carry four decimals and prices two, so 1.5 is sent as "1.5000". The
        // commercial and taxable fields are filled from the same columns.
        campo("QCOM_I10", f("QUANTIDADE", 4));
        campo("QTRIB_I14", f("QUANTIDADE", 4));
        campo("VUNCOM_I10A", f("VALOR_UNITARIO"));
        campo("VUNTRIB_I14A", f("VALOR_UNITARIO"));
        campo("VPROD_I11", f("VALOR_BRUTO"));
        if (!ramoAntigo) campo("cEANTrib_I12", t("CODIGO_BARRA"));
        if (Em(cst, kA)) {
            const QString origem = C(Q_Itens, "ORIGEM")->AsString();
            campo("ORIG_N11", origem == QLatin1String("9") ? QStringLiteral("0") : origem);
        }
        // Only the last two digits are sent, "110" as 10, whereas a CSOSN further down goes out
        // with all three.
        if (EmC(cst)) campo("CST_N12", cst.right(2));
        if (Em(cst, kT)) {
            campo("MODBC_N13", t("ORIGEM"));
            campo("VBC_N15", f("ICMS_BASE_CALCULO"));
            campo("PICMS_N16", f("ICMS_ALIQUOTA"));
            campo("VICMS_N17", f("ICMS_VALOR"));
        }
        const bool temDesoneracao = !Nulo(C(Q_Itens, "VALOR_DESONERACAO_BENEFICIO"));
        if (!ramoAntigo) {
            // A relief of zero writes no value line, even for a code that allows one.
            if (Em(cst, kD) && Num(Q_Itens, "VALOR_DESONERACAO_BENEFICIO") > 0)
                campo("vICMSDeson_N28a", f("VALOR_DESONERACAO_BENEFICIO"));
            if ((EmM(cst) && temDesoneracao) ||
                (!Nulo(C(Q_Itens, "CODIGO_BENEFICIO_ICMS")) && temDesoneracao && !Nulo(C(Q_Itens, "ICMS_MODALIDADE"))))
                campo("MOTDESICMS_N28", t("ICMS_MODALIDADE"));
        }
        if (Em(cst, kS)) campo("MODBCST_N18", t("ICMS_MODALIDADE"));
        if (cst == QLatin1String("201") || cst == QLatin1String("202")) campo("PMVAST_N19", f("ICMS_ST_MARGEM_LUCRO"));
        if (Em(cst, kS)) {
            campo("VBCST_N21", f("ICMS_ST_BASE_CALCULO"));
            campo("PICMSST_N22", f("ICMS_ALIQUOTA"));
            campo("VICMSST_N23", f("ICMS_ST_VALOR"));
        }
        if (Em(cst, kR) && Num(Q_Itens, "ICMS_ALIQUOTA_REDUCAO") != 0) campo("PREDBC_N14", f("ICMS_ALIQUOTA_REDUCAO"));
        if (Em(cst, kN)) campo("CSOSN_N12A", cst);
        if (Em(cst, kN1)) {
            // Credit rate and value are optional: a zero in either leaves out that line alone.
            campo("PCREDSN_N29", semZero("ICMS_ALIQUOTA"));
            campo("VCREDICMSSN_N30", semZero("ICMS_VALOR"));
        }
        // An NFC-e item carries no IPI lines. For the rest, the IPI code is written only when
        // there is IPI to charge, while base, rate and value depend just on not being Null.
        if (!itemNFCe) {
            campo("CENQ_O06", QStringLiteral("999"));
            if (Num(Q_Itens, "IPI_VALOR") > 0) campo("CST_O09", C(Q_Itens, "IPI_CST")->AsString().right(2));
            campo("vBC_O10", f("IPI_BASE_CALCULO"));
            campo("pIPI_O13", t("IPI_ALIQUOTA"));
            campo("vIPI_O14", f("IPI_VALOR"));
        }
        // Both taxes follow the same rules, so one pass serves each: coluna joins the tax name and
        // the suffix into the column, such as PIS_BASE_CALCULO, and ehPis picks the field name.
        for (const char* imposto : {"PIS", "COFINS"}) {
            const bool ehPis = QByteArray(imposto) == "PIS";
            auto coluna = [&](const char* sufixo) { return (QByteArray(imposto) + "_" + sufixo); };
            const QString cstImposto = C(Q_Itens, coluna("CST").constData())->AsString();
            // Decides which lines follow the code. 01 and 02 get base, rate and value; 03 gets
            // value and quantity; 04, 06, 07, 08 and 09 get the code alone. Anything not listed,
            // such as 49, 99 or a blank, is treated like 01.
            const bool fora = !Em(cstImposto, {"01", "02", "03", "04", "06", "07", "08", "09"});
            campo(ehPis ? "CST_Q06" : "CST_S06", Texto(C(Q_Itens, coluna("CST").constData())));
            if (cstImposto == QLatin1String("01") || cstImposto == QLatin1String("02") || fora) {
                campo(ehPis ? "VBC_Q07" : "VBC_S07", F(C(Q_Itens, coluna("BASE_CALCULO").constData()), 2));
                campo(ehPis ? "PPIS_Q08" : "PCOFINS_S08", F(C(Q_Itens, coluna("ALIQUOTA").constData()), 2));
            }
            if (cstImposto == QLatin1String("01") || cstImposto == QLatin1String("02") ||
                cstImposto == QLatin1String("03") || fora)
                campo(ehPis ? "VPIS_Q09" : "VCOFINS_S11", F(C(Q_Itens, coluna("VALOR").constData()), 2));
            if (cstImposto == QLatin1String("03")) {
                campo(ehPis ? "QBCPROD_Q10" : "QBCPROD_S09", ehPis ? t("QUANTIDADE") : f("QUANTIDADE"));
                campo(ehPis ? "VALIQPROD_Q11" : "VALIQPROD_S10", F(C(Q_Itens, coluna("VALOR").constData()), 2));
            }
        }
        const double descontoItem = Num(Q_Itens, "VALOR_DESCONTO") + Num(Q_Itens, "VALOR_DESCONTO_VENDA");
        // The item's own discount and its share of the sale's are sent as one amount, 2.00 and
        // 0.50 as "2.50"; with both at zero the line is left out instead of sending 0.00.
        if (Num(Q_Itens, "VALOR_DESCONTO") != 0 || Num(Q_Itens, "VALOR_DESCONTO_VENDA") != 0)
            campo("VDESC_I17", f2(descontoItem));
        const double outroItem = Num(Q_Itens, "VALOR_ACRESCIMO") + Num(Q_Itens, "VALOR_ACRESCIMO_VENDA");
        if (Num(Q_Itens, "VALOR_ACRESCIMO") != 0 || Num(Q_Itens, "VALOR_ACRESCIMO_VENDA") != 0)
            campo("VOUTRO_I17A", f2(outroItem));
        campo("INDTOT_I17B", QStringLiteral("1"));
        const double aproximado = Num(Q_Itens, "VALOR_APROXIMADO_TRIBUTOS");
        campo("vTotTrib_M02", f2(aproximado > 0 ? aproximado : Num(Q_Itens, "VALOR_TOTAL_TRIBUTOS")));
        // The rules above follow the coupon's codes; the layout's groups have the last word.
        const QStringList doItem = LinhasNosGruposDoItem(linhas.mid(inicioItem));
        linhas.resize(inicioItem);
        linhas << doItem << QStringLiteral("SALVARITEM");
    }

    // ---- payments, printer, e-mail
    if (!nfe || versaoNFe == QLatin1String("4.00")) GerarPagamentoTX2NFCe(linhas, id);
    // The printer is named only for an NFC-e whose till prints in form E and has a printer
    // configured; otherwise the batch says nothing about it.
    if (!nfe && C(Q, "FORMA_IMPRESSAO")->AsString() == QLatin1String("E") &&
        !C(Q, "NFCE_IMPRESSORA")->AsString().isEmpty())
        linhas << QStringLiteral("Impressora=") + C(Q, "NFCE_IMPRESSORA")->AsString();
    GerarEmailTX2NFCe(linhas, id, nfce.TipoEnvio);
    linhas << QStringLiteral("SALVAR");
    if (nfe310) linhas << QStringLiteral("ValorTroco=") + f2(Num(Q, "VALOR_TROCO"));
    // Assigned only once everything is built, so an exception on the way leaves the previous
    // contents of nfce.NFCe untouched rather than half a batch.
    nfce.NFCe = linhas;
}
