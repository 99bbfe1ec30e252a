// TF_eDoc, expedition files: the shipping data of each selected NF-e (boxes and goods read at
// expedition) written in the layout its customer chose (fixed width, ";", "," or "|" separated, JSON or
// CSV) and queued, as the attachment of one e-mail notification per address of the customer.
//
// The data statement is built from the layout's fields: each field must be one of the available fields
// and a plain identifier, its label comes from the available field's description, and every format and
// value reaches the database as a bind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Mask.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Turns each selected note into one shipping file and queues it for e-mail. Control runs from
// enviarArquivoExpedicao, which checks the customer and the layout, to gerarArquivoExpedicao,
// which selects the data and writes the file, to notificarArquivoExpedicao, which stores the file
// once per address. Cell values share TipoDoCampo and Reformata, while numbers, times and padding
// are formatted by the database through queries on DUAL. The methods also share three members:
// vCampoLayoutExpedicao names the field in progress for error messages, and
// FcontrolaExibicaoMSGExpedicao and vExisteAutoTexto decide whether the closing message appears.
const QString CRLF = QStringLiteral("\r\n");

// The kind picks the formatting rule of a cell. TipoDoCampo is the single place that derives it,
// so the text, JSON and CSV writers agree on what a column is.
enum class TipoCampo { Numero, TextoFixo, Data, Hora, Zeros, Texto };

// Derives the kind from the column's type and then from its label, which is the quoted alias that
// gerarArquivoExpedicao took from the field's description. Renaming a description can therefore
// change how the column is formatted. The tests run in order and the first match wins.
TipoCampo TipoDoCampo(const data::Field& f) {
    const QString rotulo = f.FieldName();
    const data::TFieldType t = f.DataType();
    // The numeric type is tested before the label, so a numeric column labelled "Data..." or
    // "Zeros..." is still formatted as a number.
    if (t == data::ftFloat || t == data::ftCurrency || t == data::ftBCD) return TipoCampo::Numero;
    if (rotulo.left(10) == QLatin1String("Texto Fixo")) return TipoCampo::TextoFixo;
    if (rotulo.left(4) == QLatin1String("Data")) return TipoCampo::Data;
    // Unlike the prefix tests, this one matches anywhere and in any case. "Hora Saída" lands here,
    // while "Data e Hora" has already left as Data because of its first four letters.
    if (rotulo.toUpper().contains(QLatin1String("HORA"))) return TipoCampo::Hora;
    if (rotulo.left(5) == QLatin1String("Zeros")) return TipoCampo::Zeros;
    return TipoCampo::Texto;
}

// Goes through an integer because printing a double directly switches to an exponent: 1234567
// would come out as "1.23457e+06" instead of "1234567". Decimals are cut, not rounded.
QString Inteiro(double v) {
    return QString::number(qint64(v));
}

// A value that reads as a date under the regional settings is written with the field's format as a
// date pattern; otherwise, when the format holds "9" and the field is not fixed text, the value goes
// through the format as an edit mask.
QString Reformata(const QString& valor, const QString& formato, TipoCampo tipo, bool mascara) {
    // The date test comes first and applies to whatever kind is passed in, so a text cell that
    // happens to read as a date is also rewritten with the field's format. Blank values skip it
    // and go on to the mask test.
    QDate data;
    if (!valor.trimmed().isEmpty() && rtl::TryStrToDate(valor.trimmed(), data))
        return rtl::FormatDateTime(formato.toLower(), data);
    // In edit-mask notation the ";0; " ending says that the value carries no mask literals and
    // that blanks fill the gaps, so "12345678" under "99999-999" becomes "12345-678". Fixed text
    // is left out because there the format is the value itself.
    if (mascara && formato.contains(u'9') && tipo != TipoCampo::TextoFixo)
        return rtl::FormatMaskText(formato + QStringLiteral(";0; "), valor);
    return valor;
}

// The full rule of one field value (fixed-width rows, first fields, CSV), untrimmed.
QString RegraCompleta(TF_eDoc& tela, const data::Field& f, const QString& F, TipoCampo k) {
    // Fields labelled "Zeros" have no branch of their own: with a format such as "0000" they reach
    // the numeric-format branch, where a null cell counts as 0 and prints "0000". Text whose
    // format starts with neither 0 nor 9 is padded to the format's length.
    QString v;
    // A missing number under a format starting with "9" becomes one blank instead of a formatted
    // zero. Numbers return here and do not pass through Reformata, so their digits are not tried
    // as a date or a mask.
    if (k == TipoCampo::Numero)
        return f.IsNull() && F.startsWith(u'9') ? QStringLiteral(" ") : tela.formatarNumeroLayout(F, f.AsFloat());
    // For fixed text the layout's format is the literal to write, and the cell's own content is
    // ignored.
    if (k == TipoCampo::TextoFixo)
        v = F;
    else if (k == TipoCampo::Data)
        v = f.AsString();
    else if (k == TipoCampo::Hora)
        v = tela.formatarDataHoraLayout(f.AsString(), F);
    else if (F.startsWith(u'0') || F.startsWith(u'9'))
        v = tela.formatarNumeroLayout(F, f.IsNull() ? 0.0 : TextoParaNumero(f.AsString(), 0));
    else
        v = tela.completarTextoLayout(F, f.AsString());
    return Reformata(v, F, k, true);
}

}  // namespace

// Lets the database format the number and uses the format's own decimal sign. With "0000,00" and
// 12.5 the picture sent is "FM0000.00", the answer "0012.50" and the result "0012,50".
QString TF_eDoc::formatarNumeroLayout(const QString& formato, double numero) {
    QString modelo = formato;
    modelo.replace(u',', u'.');
    // Any FM already in the layout is taken out so that it does not count in the length bound
    // below, and so that the single one added later is not doubled: in an Oracle picture a second
    // FM switches the first off again.
    modelo.remove(QStringLiteral("FM"));
    data::Query Q(&Data_Base());
    // The result is cut to the picture's length, which keeps a fixed-width column from growing. A
    // number too large for the picture comes back as "#" signs, one more than the picture's
    // digits, and the cut brings them to the column width.
    Q.SQL().Add(QStringLiteral("SELECT SUBSTR(TO_CHAR(:VALOR, :FORMATO), 1, :TAMANHO) AS VALOR FROM DUAL"));
    Q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(numero);
    Q.ParamByName(QStringLiteral("FORMATO"))->SetAsString(QStringLiteral("FM") + modelo);
    Q.ParamByName(QStringLiteral("TAMANHO"))->SetAsInteger(int(modelo.size()));
    Q.Open();
    QString texto = Q.FieldByName(QStringLiteral("VALOR"))->AsString();
    // The comma is put back just when the layout asked for one; the picture itself had to use a
    // dot.
    if (formato.contains(u',')) texto.replace(u'.', u',');
    return texto;
}

// Reads the value as day/month/year with a 24-hour time and writes it in the layout's own picture:
// "05/03/2024 14:30:00" under "HH24:MI" gives "14:30". A value in another shape makes the database
// raise, which gerarArquivoExpedicao reports as a format problem of the current field.
QString TF_eDoc::formatarDataHoraLayout(const QString& valor, const QString& formato) {
    QString modelo = formato;
    modelo.replace(u',', u'.');
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT TO_CHAR(TO_DATE(:VALOR, 'DD/MM/YYYY HH24:MI:SS'), :FORMATO) AS VALOR FROM DUAL"));
    Q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor);
    Q.ParamByName(QStringLiteral("FORMATO"))->SetAsString(modelo);
    Q.Open();
    return Q.FieldByName(QStringLiteral("VALOR"))->AsString();
}

// Only the length of the format matters here, not its characters. Under "XXXXX" the value "AB"
// becomes "AB" plus three blanks, and "ABCDEFG" is cut to "ABCDE".
QString TF_eDoc::completarTextoLayout(const QString& formato, const QString& valor) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT RPAD(:VALOR, :TAMANHO) AS VALOR FROM DUAL"));
    // Oracle treats an empty string as null and RPAD of null is null, which would drop the column
    // and shift the rest of a fixed-width row. One blank gives RPAD something to extend.
    Q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor.isEmpty() ? QStringLiteral(" ") : valor);
    Q.ParamByName(QStringLiteral("TAMANHO"))->SetAsInteger(int(formato.size()));
    Q.Open();
    return Q.FieldByName(QStringLiteral("VALOR"))->AsString();
}

// Returns the letter that selects the writer in gerarArquivoExpedicao. A layout that is not found
// gives an empty text, which matches no writer, so no file is written.
QString TF_eDoc::formatoLayoutExpedicao(double layout) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT FORMATO FROM VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(layout);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("FORMATO"))->AsString();
}

// Writes one CRLF-ended line per data row for the letters "F" (fixed width), "P" (";"), "I" ("|")
// and "T" (","). In the separated layouts the first field follows the full rule and the later ones
// a shorter rule that depends on the letter.
void TF_eDoc::gravarArquivoLayoutTexto(data::Dataset& dados, const QString& tipo, double layout, const QString& caminho) {
    // The format is found by position, not by name. ROWNUM has to be numbered outside the ordered
    // subquery, because Oracle assigns it before sorting. Position n must match column n of the
    // data statement, which lists the layout's fields in their ORDEM.
    data::Query Q_LocalizaFormatoCampo(&Data_Base());
    Q_LocalizaFormatoCampo.SQL().Add(QStringLiteral(
        "SELECT FORMATO FROM (SELECT FORMATO, ROWNUM AS POSICAO FROM (SELECT FORMATO FROM VELDA_VEN.LAYOUT_EXP_REC_CAMPOS "
        "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT ORDER BY ORDEM)) WHERE POSICAO = :VALOR"));
    auto formatoDoCampo = [&](int n) {
        Q_LocalizaFormatoCampo.Close();
        Q_LocalizaFormatoCampo.ParamByName(QStringLiteral("ID_LAYOUT"))->SetAsFloat(layout);
        Q_LocalizaFormatoCampo.ParamByName(QStringLiteral("VALOR"))->SetAsInteger(n);
        Q_LocalizaFormatoCampo.Open();
        return Q_LocalizaFormatoCampo.IsEmpty() ? QString() : Q_LocalizaFormatoCampo.FieldByName(QStringLiteral("FORMATO"))->AsString();
    };
    // For "F" the comma chosen here is not used, since fixed-width cells are joined without a
    // separator.
    const QChar separador = tipo == QLatin1String("P") ? u';' : tipo == QLatin1String("I") ? u'|' : u',';
    QString texto;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QString linha;
        for (int i = 0; i < dados.FieldCount(); ++i) {
            const data::Field& f = *dados.Fields(i);
            // Recorded before the cell is formatted, so that if formatting raises, the message can
            // name the field, for example "3 - Data Saída".
            vCampoLayoutExpedicao = QString::number(i + 1) + QStringLiteral(" - ") + f.FieldName();
            const QString F = formatoDoCampo(i + 1);
            const TipoCampo k = TipoDoCampo(f);
            QString v;
            // The full rule pads text to its width. Fixed-width rows need that padding, while the
            // first field of a separated row has it trimmed off again.
            if (tipo == QLatin1String("F") || i == 0) {
                v = RegraCompleta(*this, f, F, k);
                if (tipo != QLatin1String("F")) v = v.trimmed();
            } else {
                // Short rule ("P", "I") and comma rule ("T").
                if (k == TipoCampo::Numero)
                    v = f.IsNull() && F.startsWith(u'9') ? QStringLiteral(" ") : formatarNumeroLayout(F, f.AsFloat());
                else if (k == TipoCampo::TextoFixo || k == TipoCampo::Zeros)
                    v = F;
                else if (k == TipoCampo::Hora)
                    v = formatarDataHoraLayout(f.AsString(), F);
                else
                    v = f.AsString().replace(u',', u'.');
                // Numbers are already in final form. For "T" the mask step is switched off, but a
                // value that reads as a date is still rewritten with the field's format.
                if (k != TipoCampo::Numero) v = Reformata(v, F, k, tipo != QLatin1String("T"));
                v = v.trimmed();
                // In a comma-separated row any comma inside a value would start a new column, so
                // "12,50" is written as "12.50". In the other separated rows it is the separator
                // inside fixed text that becomes a blank.
                if (tipo == QLatin1String("T"))
                    v.replace(u',', u'.');
                else if (k == TipoCampo::TextoFixo)
                    v.replace(separador, u' ');
                // The separator goes in front of the second and later fields, so a row has none at
                // its end.
                v = separador + v;
            }
            linha += v;
        }
        texto += linha + CRLF;
    }
    // The text is encoded to Windows-1252 on writing. A file that cannot be opened raises, and the
    // caller's handler removes it and logs the reason.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(arquivo.errorString());
    arquivo.write(CodificaWindows1252(texto));
    arquivo.close();
}

// Queues one notification with its file for one address. Errors raised while queueing are rolled
// back, logged and not raised again, so the caller's loop goes on to the next address.
void TF_eDoc::notificarArquivoExpedicao(const QString& caminho, const QString& endereco, double empresa,
                                        const QString& /*documento*/, const QString& chave) {
    data::Database& banco = Data_Base();
    data::Query Q_AutoTexto(&banco);
    Q_AutoTexto.SQL().Add(QStringLiteral(
        "SELECT A.MENSAGEM, A.ASSUNTO, PN.REMETENTE_DEFAULT FROM VELDA_VEN.PARAMETROS P "
        "JOIN VELDA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL "
        "JOIN VELDA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.ID_PROCESSO_NOTIFICACAO = 7"));
    Q_AutoTexto.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_AutoTexto.Open();
    // Kept in a member because enviarArquivoExpedicao reads it afterwards to decide whether to
    // announce the end of the sending.
    vExisteAutoTexto = !Q_AutoTexto.IsEmpty();
    if (!vExisteAutoTexto) {
        exibirLog(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                                 "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo "
                                 "Expedição!"),
                  ui::clRed);
        return;
    }
    // The order number of the loading-list tab's current row (else the NF-e's own order).
    QString pedido;
    // The open check comes first because the loading-list query may be closed when the send starts
    // from another tab. FindField is used since a missing column must lead to the order lookup,
    // not to an error.
    if (Q_Romaneio.Active() && Q_Romaneio.FindField(QStringLiteral("NUMERO_PEDIDO")))
        pedido = Q_Romaneio.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    else {
        data::Query Q(&banco);
        Q.SQL().Add(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_VEN.PEDIDO P "
                                   "ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO WHERE S.ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(chave.toDouble());
        Q.Open();
        if (!Q.IsEmpty()) pedido = Q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    }
    // The marker is accepted in any letter case in both subject and text. When no order is found
    // it is replaced by nothing.
    static const QRegularExpression marcador(QStringLiteral("<NUMERO_PEDIDO>"), QRegularExpression::CaseInsensitiveOption);
    QString mensagem = Q_AutoTexto.FieldByName(QStringLiteral("MENSAGEM"))->AsString();
    QString assunto = Q_AutoTexto.FieldByName(QStringLiteral("ASSUNTO"))->AsString();
    mensagem.replace(marcador, pedido);
    assunto.replace(marcador, pedido);
    const QString remetente = Q_AutoTexto.FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString();

    try {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly)) throw rtl::Exception(arquivo.errorString());
        const QByteArray anexo = arquivo.readAll();
        // The notification and its attachment are queued together: a notification never goes without
        // its file.
        if (!banco.InTransaction()) banco.StartTransaction();
        // The number is drawn before the insert because the attachment row has to point to the
        // same notification.
        const double id = ProximoSequencial(QStringLiteral("VELDA.SQ_NOTIFICACAO"));
        data::Query qryInserirNotificacoes(&banco);
        qryInserirNotificacoes.SQL().Add(QStringLiteral(
            "INSERT INTO VELDA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE, DESTINATARIO, "
            "TABELA, CHAVE, CODIGO_EMPRESA, MENSAGEM, ASSUNTO, DATA_CRIACAO, USUARIO_CRIACAO, ENVIADO) VALUES "
            "(:ID, 7, 'E', :REMETENTE, :DESTINATARIO, 'VELDA_NFE.NOTA_FISCAL', :CHAVE, :EMPRESA, :MENSAGEM, :ASSUNTO, "
            "SYSDATE, TRIM(USER), 0)"));
        qryInserirNotificacoes.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        qryInserirNotificacoes.ParamByName(QStringLiteral("REMETENTE"))->SetAsString(remetente);
        qryInserirNotificacoes.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(endereco);
        qryInserirNotificacoes.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        qryInserirNotificacoes.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        qryInserirNotificacoes.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem);
        qryInserirNotificacoes.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
        qryInserirNotificacoes.ExecSQL();
        data::Query qryInserirAnexoNotificacao(&banco);
        qryInserirAnexoNotificacao.SQL().Add(QStringLiteral(
            "INSERT INTO VELDA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) VALUES "
            "(VELDA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"));
        qryInserirAnexoNotificacao.ParamByName(QStringLiteral("ID_NOTIFICACAO"))->SetAsFloat(id);
        // The file's bytes are stored in the row itself, which is why the caller can delete the
        // temporary file once the addresses are done.
        qryInserirAnexoNotificacao.ParamByName(QStringLiteral("ANEXO"))->SetAsBlob(anexo);
        // Only the file name goes out, without the path of the temporary folder.
        qryInserirAnexoNotificacao.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(caminho).fileName());
        qryInserirAnexoNotificacao.ExecSQL();
        // The commit is made here, per address, so a later address that fails does not undo this
        // one. It also closes a transaction that was already open when the method was called.
        if (banco.InTransaction()) banco.Commit();
    } catch (const std::exception& e) {
        if (banco.InTransaction()) banco.Rollback();
        exibirLog(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ") +
                      QString::fromUtf8(e.what()),
                  ui::clRed);
    }
}

// Handles one note: validates the layout's fields, builds and opens the data statement, writes the
// file by the layout's letter and queues it. Failures in the file step are logged and end this
// note, while an EAbort is passed on to the caller.
void TF_eDoc::gerarArquivoExpedicao(data::Dataset& campos, const QString& documento, double empresa,
                                    const QString& /*nomeDestinatario*/, double layout, double idNfe, double entidade) {
    // The addresses are read up front, but an empty list is reported at the very end, so field or
    // data problems of the layout are shown first.
    data::Query Q_email(&Data_Base());
    Q_email.SQL().Add(QStringLiteral("SELECT DISTINCT EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                                     "AND TIPO_MAIL = 'FA' ORDER BY EMAIL"));
    Q_email.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(entidade);
    Q_email.Open();
    QStringList enderecos;
    for (Q_email.First(); !Q_email.Eof(); Q_email.Next()) enderecos << Q_email.FieldByName(QStringLiteral("EMAIL"))->AsString();

    // Reports a layout problem against the field last stored in vCampoLayoutExpedicao and clears
    // the flag, so the closing message is not shown for this note.
    auto problemaDeFormato = [&](const QString& mensagem) {
        exibirLog(QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                                 "configurado possui o campo ") +
                      vCampoLayoutExpedicao + QStringLiteral(" com problema de formato.") +
                      QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ") + mensagem,
                  ui::clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    };

    // The data statement names only available fields, as plain identifiers.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z0-9_]+$"));
    QStringList colunas;
    int posicao = 0;
    for (campos.First(); !campos.Eof(); campos.Next()) {
        ++posicao;
        const QString campo = campos.FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed();
        const data::Field* descricao = campos.FieldByName(QStringLiteral("DESCRICAO"));
        vCampoLayoutExpedicao = QString::number(posicao) + QStringLiteral(" - ") + (descricao->IsNull() ? campo : descricao->AsString());
        // The description comes from an outer join, so null means that the field is not among the
        // available ones. The name is joined into the statement text, where a bind cannot stand,
        // and must therefore pass both tests before use.
        if (descricao->IsNull() || !identificador.match(campo).hasMatch()) {
            problemaDeFormato(QStringLiteral("Campo desconhecido: ") + campo);
            return;
        }
        QString rotulo = descricao->AsString();
        // Inside a quoted alias a double quote is written twice: the label Peso "kg" becomes "Peso
        // ""kg""" and the column keeps its original name.
        rotulo.replace(u'"', QStringLiteral("\"\""));
        colunas << QStringLiteral("TMP.") + campo + QStringLiteral(" AS \"") + rotulo + u'"';
    }
    // Columns are added in the order in which the layout's fields were read. The writers rely on
    // this, since they pair a column with its format by position.
    data::Query Q_Dados(&Data_Base());
    Q_Dados.SQL().Add(QStringLiteral("SELECT"));
    for (int i = 0; i < colunas.size(); ++i) Q_Dados.SQL().Add((i ? QStringLiteral(",") : QStringLiteral(" ")) + colunas[i]);
    Q_Dados.SQL().Add(QStringLiteral("FROM (SELECT * FROM VELDA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC "
                                     "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL) TMP"));
    Q_Dados.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(idNfe);
    Q_Dados.Open();
    if (Q_Dados.IsEmpty()) {
        exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora "
                                 "para envio do Arquivo por E-mail!"),
                  ui::clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
        return;
    }
    // From here the note counts as having data; a later format failure or a lack of addresses sets
    // the flag back to 0.
    FcontrolaExibicaoMSGExpedicao = 1;

    // A private folder: nobody else can plant or read the file between writing and queueing.
    QTemporaryDir pasta;
    // The extension is added further down, once the letter is known: note 1234 becomes
    // EXPEDICAO_NF1234 plus .txt, .json or .csv. The folder is deleted when pasta goes out of
    // scope.
    QString caminho = pasta.path() + QDir::separator() + QStringLiteral("EXPEDICAO_NF") + documento;
    const QString tipo = formatoLayoutExpedicao(layout);
    try {
        if (!pasta.isValid()) throw rtl::Exception(pasta.errorString());
        bool escrito = true;
        if (tipo == QLatin1String("T") || tipo == QLatin1String("P") || tipo == QLatin1String("F") || tipo == QLatin1String("I")) {
            caminho += QStringLiteral(".txt");
            QFile::remove(caminho);
            gravarArquivoLayoutTexto(Q_Dados, tipo, layout, caminho);
        } else if (tipo == QLatin1String("J") || tipo == QLatin1String("E")) {
            const bool json = tipo == QLatin1String("J");
            caminho += json ? QStringLiteral(".json") : QStringLiteral(".csv");
            QFile::remove(caminho);
            QList<QString> formatos;
            // JSON and CSV collect the formats once from the layout's rows, in the same order as
            // the columns, instead of asking the database again for each cell.
            for (campos.First(); !campos.Eof(); campos.Next()) formatos << campos.FieldByName(QStringLiteral("FORMATO"))->AsString();
            QString texto;
            if (json) {
                // The ordered variant keeps keys in insertion order, so the object follows the
                // layout's field order. The plain type would sort them by name. Two fields with
                // the same label share one key, and the later value replaces the earlier one.
                nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
                for (Q_Dados.First(); !Q_Dados.Eof(); Q_Dados.Next()) {
                    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
                    for (int i = 0; i < Q_Dados.FieldCount(); ++i) {
                        const data::Field& f = *Q_Dados.Fields(i);
                        vCampoLayoutExpedicao = QString::number(i + 1) + QStringLiteral(" - ") + f.FieldName();
                        const QString F = formatos.value(i);
                        const TipoCampo k = TipoDoCampo(f);
                        const std::string nome = f.FieldName().toStdString();
                        // Numbers are written as JSON numbers without the layout's format, and a
                        // null becomes 0.0 rather than null.
                        if (k == TipoCampo::Numero)
                            objeto[nome] = f.IsNull() ? 0.0 : f.AsFloat();
                        else if (k == TipoCampo::TextoFixo)
                            objeto[nome] = F.toStdString();
                        else
                            objeto[nome] = Reformata(f.AsString(), F, k, false).toStdString();
                    }
                    linhas.push_back(std::move(objeto));
                }
                texto = QString::fromStdString(linhas.dump());
            } else {
                QStringList rotulos;
                for (int i = 0; i < Q_Dados.FieldCount(); ++i) rotulos << Q_Dados.Fields(i)->FieldName();
                texto = rotulos.join(u';') + CRLF;
                for (Q_Dados.First(); !Q_Dados.Eof(); Q_Dados.Next()) {
                    QStringList valores;
                    for (int i = 0; i < Q_Dados.FieldCount(); ++i) {
                        const data::Field& f = *Q_Dados.Fields(i);
                        vCampoLayoutExpedicao = QString::number(i + 1) + QStringLiteral(" - ") + f.FieldName();
                        const QString F = formatos.value(i);
                        const TipoCampo k = TipoDoCampo(f);
                        const QString v = RegraCompleta(*this, f, F, k);
                        // Numbers are not trimmed, so the single blank that stands for a missing
                        // number is kept in the CSV.
                        valores << (k == TipoCampo::Numero ? v : v.trimmed());
                    }
                    texto += valores.join(u';') + CRLF;
                }
            }
            QFile arquivo(caminho);
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw rtl::Exception(arquivo.errorString());
            arquivo.write(CodificaWindows1252(texto));
            arquivo.close();
        } else {
            // A letter without a writer leaves no file, so nothing is queued and no error is
            // raised.
            escrito = false;
        }
        if (escrito) {
            for (const QString& endereco : enderecos)
                notificarArquivoExpedicao(caminho, endereco, empresa, documento, Inteiro(idNfe));
            // Removed after the last address, because notificarArquivoExpedicao reads the file
            // again each time.
            QFile::remove(caminho);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Whatever was written so far is dropped, then the error is reported against the field
        // that was being formatted.
        QFile::remove(caminho);
        Q_Dados.Close();
        problemaDeFormato(QString::fromUtf8(e.what()));
        return;
    }
    if (enderecos.isEmpty()) {
        exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                                 "documento ") +
                      documento + u'!',
                  ui::clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    }
}

// Walks the selected notes and skips those whose customer has no client record, whose layout is
// inactive or not for expedition, whose switch is off, or whose layout has no fields.
void TF_eDoc::enviarArquivoExpedicao(data::Dataset& notas) {
    // Makes the two progress lines appear once per run, at the first note that really has a file
    // to send.
    bool configurado = false;
    data::Query Q_Cliente(&Data_Base());
    Q_Cliente.SQL().Add(QStringLiteral(
        "SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC FROM VELDA_VEN.ENTIDADE E "
        "JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = :ID_ENTIDADE"));
    data::Query Q_VerificaLayoutExp(&Data_Base());
    Q_VerificaLayoutExp.SQL().Add(QStringLiteral(
        "SELECT ATIVO, EXPEDICAO FROM VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID"));
    data::Query Q_LayoutArquivoCampos(&Data_Base());
    Q_LayoutArquivoCampos.SQL().Add(QStringLiteral(
        "SELECT L.CAMPO, D.DESCRICAO, L.FORMATO FROM VELDA_VEN.V_ARQUIVO_EXPEDICAO L "
        "LEFT JOIN VELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = L.CAMPO "
        "WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID ORDER BY L.ORDEM"));
    for (notas.First(); !notas.Eof(); notas.Next()) {
        // The flag is reset for each note, so after the loop it tells the outcome of the last
        // note, and the closing message follows that one.
        FcontrolaExibicaoMSGExpedicao = 0;
        const double entidade = notas.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat();
        Q_Cliente.Close();
        Q_Cliente.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(entidade);
        Q_Cliente.Open();
        if (Q_Cliente.IsEmpty()) continue;
        const double layout = Q_Cliente.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"))->AsFloat();
        Q_VerificaLayoutExp.Close();
        Q_VerificaLayoutExp.ParamByName(QStringLiteral("ID"))->SetAsFloat(layout);
        Q_VerificaLayoutExp.Open();
        // A layout that is not found is let through here. It has no fields either, so the
        // empty-fields test further down ends the note without a message.
        if (!Q_VerificaLayoutExp.IsEmpty()) {
            const QString inicio = QStringLiteral("Arquivo Expedição não enviado porque o Layout ") + Inteiro(layout) +
                                   QStringLiteral(" parametrizado nas Preferências do Cliente ") + Inteiro(entidade);
            if (Q_VerificaLayoutExp.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
                exibirLog(inicio + QStringLiteral(" não está Ativo."), ui::clRed);
                continue;
            }
            if (Q_VerificaLayoutExp.FieldByName(QStringLiteral("EXPEDICAO"))->AsInteger() == 0) {
                exibirLog(inicio + QStringLiteral(" não é do tipo Expedição."), ui::clRed);
                continue;
            }
        }
        // The switch is tested after the layout checks, so an inactive or wrong layout is reported
        // even for a customer whose switch is off.
        if (Q_Cliente.FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"))->AsInteger() != 1) continue;
        if (!configurado) {
            exibirLog(QStringLiteral("Configurando Layout Da Expedição para envio de email..."), ui::clBlack);
            exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
            configurado = true;
        }
        Q_LayoutArquivoCampos.Close();
        Q_LayoutArquivoCampos.ParamByName(QStringLiteral("ID"))->SetAsFloat(layout);
        Q_LayoutArquivoCampos.Open();
        if (Q_LayoutArquivoCampos.IsEmpty()) continue;
        gerarArquivoExpedicao(Q_LayoutArquivoCampos, notas.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                              notas.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                              notas.FieldByName(QStringLiteral("NOME_DEST"))->AsString(), layout,
                              notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), entidade);
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."), ui::clBlack);
}
