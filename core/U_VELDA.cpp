// U_VELDA: configuration, sequences, lookups, session, selection table, audit, preferences, SQL
// sections and dataset routines.

#include "core/U_VELDA.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryFile>
#include <functional>
#include <map>

#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdCtrls.h"

// GravaLogAuditoria writes no entry while this is false.
bool FormListaCriado = false;

// Indexed from zero, so month 1 is entry 0; NomeDoMes does the shift and the range check.
const std::array<QString, 12> MesesDoAno = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
    QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
    QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
    QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

namespace {

// Sets up the query on the shared connection but does not open it, which leaves room to bind
// parameters first; the caller owns it.
std::unique_ptr<data::Query> novaConsulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// Names that go into the statement's text (tables, columns, sequences) are plain, possibly
// schema-qualified, identifiers written in the program.
bool nomeSimples(const QString& nome) {
    // The anchors make the whole name match: "VELDA.SQ_PEDIDO" passes, while a blank, a quote, a
    // semicolon or an empty text fails.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*$"));
    return re.match(nome).hasMatch();
}

// Tests the trimmed name but hands nothing back, so callers have to trim again before joining the
// name to a statement.
void exigeNome(const QString& nome, const QString& papel) {
    if (!nomeSimples(nome.trimmed()))
        throw rtl::Exception(QStringLiteral("Nome de %1 inválido: %2").arg(papel, nome));
}

// The lookups read from a list of tables, each optionally with an alias
// ("VELDA.MODELO_DOCUMENTO MODELO, VELDA.GRUPO_DOCUMENTO_PASTA PASTA"), and select a list of columns,
// each optionally qualified by its table's alias ("MODELO.DESCRICAO"), or "*". Every part is a plain
// identifier, so nothing but names reaches the statement's text.
void exigeListaTabelas(const QString& tabelas) {
    static const QRegularExpression item(QStringLiteral(
        "^\\s*[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?(\\s+[A-Za-z_][A-Za-z0-9_$#]*)?\\s*$"));
    // Each item is tested alone, and split keeps empty ones, so "A,,B" and a trailing comma are
    // refused.
    for (const QString& t : tabelas.split(QLatin1Char(',')))
        if (!item.match(t).hasMatch())
            throw rtl::Exception(QStringLiteral("Nome de tabela inválido: %1").arg(tabelas));
}

void exigeListaCampos(const QString& campos) {
    // Takes "*", "MODELO.*" and qualified names; an expression such as MAX(X) or a column alias is
    // refused.
    static const QRegularExpression item(
        QStringLiteral("^\\s*(\\*|[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*(\\.\\*)?)\\s*$"));
    for (const QString& c : campos.split(QLatin1Char(',')))
        if (!item.match(c).hasMatch())
            throw rtl::Exception(QStringLiteral("Nome de campo inválido: %1").arg(campos));
}

// Judges by the stored type, not the content: the text "12" is no number, and neither is a
// Boolean, which ligaComTipo handles on its own.
bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return true;
        default:
            return false;
    }
}

bool ehData(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A value bound with its own type.
void ligaComTipo(data::Param& p, const QVariant& valor) {
    // A null value carries no usable type, so the parameter is given the text type before it is
    // cleared.
    if (!valor.isValid() || valor.isNull()) {
        p.SetDataType(data::ftString);
        p.Clear();
    } else if (ehNumero(valor)) {
        p.SetAsFloat(valor.toDouble());
    } else if (valor.typeId() == QMetaType::QDate) {
        p.SetAsDateTime(QDateTime(valor.toDate(), QTime(0, 0)));
    } else if (valor.typeId() == QMetaType::QDateTime) {
        p.SetAsDateTime(valor.toDateTime());
    } else if (valor.typeId() == QMetaType::Bool) {
        p.SetAsBoolean(valor.toBool());
    } else {
        p.SetAsString(valor.toString());
    }
}

// Every check box inside a container, at any depth, in order.
void paraCadaCheckBox(ui::Control& container, const std::function<void(ui::CheckBox&)>& acao) {
    // The box is handled before its own children, and the recursion goes into every control, so
    // boxes inside nested panels are reached. GravaPreferencia and LePreferencia both rely on this
    // walk to cover the same boxes.
    for (ui::Control* filho : container.Controls()) {
        if (auto* cb = dynamic_cast<ui::CheckBox*>(filho)) acao(*cb);
        paraCadaCheckBox(*filho, acao);
    }
}

}  // namespace

// ---- Configuration, sequences and lookups -------------------------------------------------------------

QVariant LeConfiguracao(const QString& coluna) {
    exigeNome(coluna, QStringLiteral("coluna"));
    auto Q = novaConsulta(QStringLiteral("SELECT ") + coluna.trimmed() +
                          QStringLiteral(" FROM VELDA.CONFIG_VELDA"));
    Q->Open();
    // Without a configuration row the result is an invalid QVariant, which GravaLogAuditoria
    // treats as logging being off.
    if (Q->IsEmpty()) return QVariant();
    return Q->Fields(0)->Value();
}

double ProximoSequencial(const QString& sequence) {
    const QString nome = sequence.trimmed();
    try {
        if (!nomeSimples(nome)) throw rtl::Exception(QString());
        auto Q =
            novaConsulta(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        // NEXTVAL uses up a number on each run, and a later rollback does not give it back.
        Q->Open();
        return Q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        // Unknown sequence, missing privilege or lost session: one message for all.
        throw rtl::Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

namespace {

// Shared by the lookups: it checks the names, builds the statement and returns it unopened with
// parameter 1 still unbound. BuscaValorCampo binds the key as text, BuscaRegistroParametros with
// its own type.
std::unique_ptr<data::Query> consultaRegistro(const QString& tabela, const QString& campo,
                                              const QString& campoChave, const QString& condicao) {
    exigeListaTabelas(tabela);
    exigeListaCampos(campo);
    exigeNome(campoChave, QStringLiteral("coluna"));
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela.trimmed() +
                 QStringLiteral(" WHERE ") + campoChave.trimmed() + QStringLiteral(" = :1"));
    // The condition enters as written. The parentheses keep an OR inside it from escaping the key
    // test: without them "KEY = :1 AND A = 1 OR B = 2" would also return rows of other keys.
    if (!condicao.trimmed().isEmpty()) Q->SQL().Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    return Q;
}

}  // namespace

QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                         const QVariant& valor, const QString& condicao) {
    auto Q = consultaRegistro(tabela, campo, campoChave, condicao);
    // The key travels as its text; the database compares it with the column's type.
    data::Param* p = Q->ParamByName(QStringLiteral("1"));
    // In SQL nothing equals null, so a null key finds no row and the lookup returns an invalid
    // QVariant.
    if (!valor.isValid() || valor.isNull()) {
        p->SetDataType(data::ftString);
        p->Clear();
    } else if (ehNumero(valor)) {
        // Fifteen digits keep 1234567 as "1234567"; the default of six would write 1.23457e+06.
        p->SetAsString(QString::number(valor.toDouble(), 'g', 15));
    } else {
        p->SetAsString(rtl::VarToStr(valor));
    }
    Q->Open();
    if (Q->IsEmpty()) return QVariant();
    return Q->Fields(0)->Value();
}

void BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                     QVariant& resultado, const QVariant& valor, const QString& condicao) {
    // Without a matching row, resultado is overwritten with an invalid QVariant rather than kept.
    resultado = BuscaValorCampo(tabela, campo, campoChave, valor, condicao);
}

std::unique_ptr<data::Params> BuscaRegistroParametros(const QString& tabela, const QString& campos,
                                                      const QString& campoChave, const QVariant& valor,
                                                      const QString& condicao) {
    auto Q = consultaRegistro(tabela, campos, campoChave, condicao);
    ligaComTipo(*Q->ParamByName(QStringLiteral("1")), valor);
    Q->Open();
    // Callers must test for nullptr, which means that no row matched.
    if (Q->IsEmpty()) return nullptr;
    auto lista = std::make_unique<data::Params>();
    for (int i = 0; i < Q->FieldCount(); ++i) {
        data::Field* f = Q->Fields(i);
        data::Param* p = lista->CreateParam(f->DataType(), f->FieldName(), data::ptInputOutput);
        // Values are copied as text and a null field becomes an empty text, so the list can be
        // used after the query is gone but no longer tells null from empty.
        p->SetValue(f->IsNull() ? QString() : f->AsString());
    }
    return lista;
}

std::unique_ptr<data::Query> AbreConsulta(const QString& sql) {
    auto Q = novaConsulta(sql);
    Q->Open();
    return Q;
}

// ---- Session, user and company -------------------------------------------------------------------------

QDateTime DataHoraServidor() {
    // SYSDATE is the database server's clock, independent of the workstation's. The quoted alias
    // keeps its mixed case, matching the name read below.
    auto Q = AbreConsulta(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    return Q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

int EmpresaAtual() {
    auto Q = AbreConsulta(QStringLiteral("select VELDA.PKG_VELDA.Get_Empresa EMPRESA from dual"));
    return Q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

QString UsuarioAtual() {
    // USER is a reserved word, so it can serve as an alias only in quotes.
    auto Q = AbreConsulta(QStringLiteral("select user \"USER\" from dual"));
    return Q->FieldByName(QStringLiteral("USER"))->AsString();
}

int CodigoUsuarioAtual() {
    auto Q = AbreConsulta(QStringLiteral("select uid \"CODIGO_USER\" from dual"));
    return Q->FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger();
}

QString RazaoSocialEmpresa(int empresa) {
    // Zero and negative codes stand for all companies and need no query.
    if (empresa <= 0) return QStringLiteral("<Todas>");
    auto Q = novaConsulta(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    Q->Open();
    return Q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString().toUpper();
}

QString NomeInstalacao() {
    // An aggregate without GROUP BY returns one row even from an empty table, so no IsEmpty test
    // is needed.
    auto Q = AbreConsulta(QStringLiteral("select UPPER(min(name)) NAME from VELDA.parameters"));
    return Q->FieldByName(QStringLiteral("NAME"))->AsString();
}

QImage LogotipoEmpresa() {
    // A missing row, a null logo, unreadable bytes and any error all give a null image, so a
    // report prints without its logo instead of failing.
    try {
        auto Q = AbreConsulta(QStringLiteral(
            "SELECT LOGOTIPO FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = VELDA.PKG_VELDA.Get_Empresa"));
        if (Q->IsEmpty() || Q->Fields(0)->IsNull()) return QImage();
        QImage imagem;
        if (!imagem.loadFromData(Q->Fields(0)->AsBytes())) return QImage();
        return imagem;
    } catch (...) {
        return QImage();
    }
}

QString RamoAtividadeEmpresa(int empresa) {
    auto Q = novaConsulta(
        QStringLiteral("SELECT RAMO_ATIVIDADE FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    Q->Open();
    return Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
}

QString NomeComputadorCliente() {
    const QString bruto = qEnvironmentVariable("ClientName");
    QString nome = bruto.trimmed();
    // These values count as no usable client name, and the host name takes over. "PC1" is shorter
    // than four characters and gives the host name; "PC01" is returned.
    if (nome.isEmpty() || nome == QLatin1String("Console") || nome == QLatin1String("MS Sans Serif") ||
        nome.size() < 4 || bruto.contains(u'?') || bruto.contains(QChar(0x00FF)))
        nome = QSysInfo::machineHostName();
    return nome.toUpper();
}

QString NomeDoMes(int mes) {
    if (mes < 1 || mes > 12) throw rtl::EConvertError(QStringLiteral("Mês inválido: %1").arg(mes));
    return MesesDoAno[size_t(mes - 1)];
}

// ---- Selection table, audit, preferences, messages -----------------------------------------------------

void LimpaClausulaIn(int chave) {
    // InsereClausulaIn only adds rows, so values left under the same key stay in the selection
    // until they are deleted here.
    auto Q = novaConsulta(QStringLiteral("DELETE VELDA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    Q->ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
    Q->ExecSQL();
}

namespace {

// The column of VELDA.CLAUSULA_IN that takes the value's type.
QString colunaClausulaIn(const QVariant& valor) {
    // Each fragment names the column and also closes the column list that InsereClausulaIn opens.
    if (ehNumero(valor)) return QStringLiteral("NUMERO ) ");
    if (ehData(valor)) return QStringLiteral("DATA )");
    if (valor.typeId() == QMetaType::QString) return QStringLiteral("CARACTER ) ");
    throw rtl::Exception(QStringLiteral("Tipo de dado inválido!"));
}

}  // namespace

void InsereClausulaIn(int chave, const QVariant& valor) {
    InsereClausulaIn(chave, QVariantList{valor});
}

void InsereClausulaIn(int chave, const QVariantList& valores) {
    // Every type is checked before the first row goes in.
    QStringList colunas;
    colunas.reserve(valores.size());
    for (const QVariant& valor : valores) colunas << colunaClausulaIn(valor);

    // One statement per column, prepared once and run again for each value: a list of thousands of
    // rows is not parsed thousands of times.
    std::map<QString, std::unique_ptr<data::Query>> insercoes;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // The reference points into the map, so the query created below stays there for the next
        // value of the same type. The list 1, "A", 2 prepares two statements and runs three.
        std::unique_ptr<data::Query>& Q = insercoes[colunas[i]];
        if (!Q) {
            Q = std::make_unique<data::Query>(&Data_Base());
            Q->SQL().Add(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN ( CHAVE , "));
            Q->SQL().Add(colunas[i]);
            Q->SQL().Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
            Q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
            Q->Prepare();
        }
        // The value keeps its own type: no text conversion under the session's national settings.
        ligaComTipo(*Q->ParamByName(QStringLiteral("DADOS")), valores[i]);
        Q->ExecSQL();
    }
}

void GravaLogAuditoria(const QString& log, const QString& action, const QString& form) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (!ativa.isValid() || ativa.isNull()) return;
    double valor = 0;
    if (ehNumero(ativa))
        valor = ativa.toDouble();
    else {
        bool ok = false;
        valor = ativa.toString().trimmed().toDouble(&ok);
        if (!ok) return;
    }
    // Zero is the one setting that lets the entry through.
    if (valor != 0) return;
    // Nothing is recorded for the VELDA user or before FormListaCriado is set.
    if (UsuarioAtual() == QLatin1String("VELDA") || !FormListaCriado) return;

    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The inner block swallows database errors of the insert, so a failed log entry does not
    // interrupt the operation being logged.
    Q->SQL().Add(QStringLiteral("begin"));
    Q->SQL().Add(QStringLiteral(" begin"));
    Q->SQL().Add(QStringLiteral("  insert into VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"));
    Q->SQL().Add(QStringLiteral("    values (USER, sysdate, :form, :action, :log ); "));
    Q->SQL().Add(QStringLiteral(" EXCEPTION WHEN others THEN"));
    Q->SQL().Add(QStringLiteral("   null;"));
    Q->SQL().Add(QStringLiteral(" end;"));
    Q->SQL().Add(QStringLiteral("end;"));
    Q->ParamByName(QStringLiteral("form"))->SetAsString(form);
    Q->ParamByName(QStringLiteral("action"))->SetAsString(action);
    Q->ParamByName(QStringLiteral("log"))->SetAsString(log);
    Q->ExecSQL();
    // Committed at once on its own; inside a save's transaction the row shares that save's fate, so a
    // save that rolls back leaves no row claiming its change.
    Data_Base().CommitAtOnce();
}

void GravaPreferencia(const QString& form, ui::Control& grupo) {
    QString ini;
    // Each box becomes an INI section under its component name, for example [CB_Ativo] with
    // Checked=True. LePreferencia looks it up by that name, so renaming a box drops its saved
    // state.
    paraCadaCheckBox(grupo, [&ini](ui::CheckBox& cb) {
        ini += QStringLiteral("[") + cb.Name() + QStringLiteral("]\r\nChecked=") +
               (cb.Checked() ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral("\r\n");
    });
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // Updates the user's row for the form and inserts it when none was changed, in a single call.
    // FORM and PREFERENCIA occur twice in the block and are each bound once, by name.
    for (const char* linha :
         {"BEGIN ", "  UPDATE VELDA.PREFERENCIA_USUARIO ", "     SET PREFERENCIA = :PREFERENCIA ",
          "   WHERE USERNAME = USER ", "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
          "   INSERT INTO VELDA.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ", "     USERNAME, ",
          "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ", "     VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
          "     USER, ", "     :FORM, ", "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "})
        Q->SQL().Add(QString::fromLatin1(linha));
    Q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
    Q->ParamByName(QStringLiteral("PREFERENCIA"))->SetAsBlob(ini.toUtf8());
    Q->ExecSQL();
    // Kept for the user's next opening of the form: committed at once, as the session's own statements are.
    Data_Base().CommitAtOnce();
}

void LePreferencia(const QString& form, ui::Control& grupo) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QStringLiteral("SELECT P.PREFERENCIA "));
    Q->SQL().Add(QStringLiteral("  FROM VELDA.PREFERENCIA_USUARIO P "));
    Q->SQL().Add(QStringLiteral(" WHERE P.USERNAME = USER "));
    Q->SQL().Add(QStringLiteral("   AND P.FORM = :FORM "));
    Q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
    Q->Open();
    // With no saved row the file stays empty and every box falls back to its present state.
    const QByteArray conteudo = Q->IsEmpty() ? QByteArray() : Q->Fields(0)->AsBytes();

    // The file is named after the form (only a plain name goes into the path) with a suffix of its
    // own: the temporary folder is shared, so a fixed name could be a file or link someone else put
    // there. Created new, and removed once read.
    QString nome = form;
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    QTemporaryFile arquivo(QDir(QDir::tempPath()).filePath(nome + QStringLiteral("_XXXXXX.INI")));
    if (!arquivo.open() || arquivo.write(conteudo) != conteudo.size() || !arquivo.flush())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo.fileName()));
    // Closing does not remove a QTemporaryFile; that happens when arquivo is destroyed, after the
    // settings have been read.
    arquivo.close();
    const rtl::TMemIniFile ini(arquivo.fileName());
    paraCadaCheckBox(grupo, [&ini](ui::CheckBox& cb) {
        // The default is the box's present state, so a box added since the last save keeps what
        // the form gave it.
        const QString texto = ini.ReadString(cb.Name(), QStringLiteral("Checked"),
                                             cb.Checked() ? QStringLiteral("True") : QStringLiteral("False"))
                                  .trimmed();
        if (texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            cb.SetChecked(true);
        else if (texto.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            cb.SetChecked(false);
        else {
            bool ok = false;
            const double n = texto.toDouble(&ok);
            if (ok) cb.SetChecked(n != 0);
            // Anything else is no Boolean: the box stays as it is.
        }
    });
}

QString MensagemPacote(const QString& mensagem) {
    auto Q = novaConsulta(QStringLiteral("select velda.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"));
    Q->ParamByName(QStringLiteral("mensagem"))->SetAsString(mensagem);
    Q->Open();
    const QString traduzida = Q->FieldByName(QStringLiteral("mensagem"))->AsString();
    // A blank answer falls back to the message as received, so the caller is not left without a
    // text.
    return traduzida.trimmed().isEmpty() ? mensagem : traduzida;
}

bool TemPermissao(const QString&, const QString&) {
    return true;
}

// ---- SQL text and dataset routines --------------------------------------------------------------------

QString AtivaTrechosTexto(const QString& sql, const QStringList& trechos, bool ativa) {
    QString texto = sql;
    for (const QString& x : trechos) {
        // In an active section both markers are complete comments, so the SQL between them runs.
        // In an inactive one the start marker opens a comment that only the end marker closes, so
        // everything between is commented out.
        const QString inicioAtivo = QStringLiteral("/*") + x + QStringLiteral("(I)*/");
        const QString fimAtivo = QStringLiteral("/*") + x + QStringLiteral("(F)*/");
        const QString inicioInativo = QStringLiteral("/*") + x + QStringLiteral("(R)");
        const QString fimInativo = x + QStringLiteral("(R)*/");
        const QString& deInicio = ativa ? inicioInativo : inicioAtivo;
        const QString& deFim = ativa ? fimInativo : fimAtivo;
        const QString& paraInicio = ativa ? inicioAtivo : inicioInativo;
        const QString& paraFim = ativa ? fimAtivo : fimInativo;
        // Each pass rewrites one section with the opposite markers, so the search does not find it
        // again and the loop ends.
        for (;;) {
            const int ini = texto.indexOf(deInicio);
            if (ini < 0) break;
            // The end marker that closes this section; one that only comes before it closes nothing.
            const int fim = texto.indexOf(deFim, ini + deInicio.size());
            if (fim < 0) break;
            const QString antes = texto.left(ini);
            QString meio = texto.mid(ini + deInicio.size(), fim - ini - deInicio.size());
            const QString depois = texto.mid(fim + deFim.size());
            // Switching off doubles the colons and switching on halves them, so ":DATA" becomes
            // "::DATA" and returns unchanged.
            if (ativa)
                meio.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                meio.replace(QStringLiteral(":"), QStringLiteral("::"));
            texto = antes + paraInicio + meio + paraFim + depois;
        }
    }
    return texto;
}

void AtivaTrechosSQL(data::Query& query, const QStringList& trechos, bool ativa) {
    query.SQL().SetText(AtivaTrechosTexto(query.SQL().Text(), trechos, ativa));
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would be found at the same position forever.
    if (antigo.isEmpty()) return texto;
    QString resultado;
    int pos = 0;
    for (;;) {
        const int achou = texto.indexOf(antigo, pos, Qt::CaseSensitive);
        if (achou < 0) break;
        // The search resumes after the match in the source, so the new text is not searched: "B"
        // to "BB" turns "AB" into "ABB".
        resultado += texto.mid(pos, achou - pos) + novo;
        pos = achou + antigo.size();
    }
    return resultado + texto.mid(pos);
}

void SubstituiTextoSQL(data::Query& query, const QString& antigo, const QString& novo) {
    QStringList linhas = query.SQL().Lines();
    // Line by line, so a text that crosses a line break is not found.
    for (QString& linha : linhas) linha = SubstituiTexto(linha, antigo, novo);
    query.SQL().Assign(linhas);
}

// Builds SQL that reads a number typed in either style and relies on a session whose decimal sign
// is the comma. "1234.56" has one point and no comma, so the point becomes the comma; "1.234,56"
// and "1.234.567" lose their points. A lone point is taken as decimal, so "1.234" is one and a
// fraction. The expression is repeated in the result, so it should be free of side effects.
QString ValorTextoSQL(const QString& expressao) {
    const QString t = QStringLiteral("REPLACE(") + expressao + QStringLiteral(", ' ', '')");
    return QStringLiteral("TO_NUMBER(CASE WHEN INSTR(") + t + QStringLiteral(", ',') = 0 AND INSTR(") + t +
           QStringLiteral(", '.', 1, 2) = 0 THEN REPLACE(") + t +
           QStringLiteral(", '.', ',') ELSE REPLACE(") + t + QStringLiteral(", '.', '') END)");
}

QString TextoEmUmaLinha(const QString& texto) {
    // The pair is listed first; otherwise a CR LF would count as two breaks and leave an extra
    // blank.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!linhas.isEmpty() && linhas.last().isEmpty() && (texto.endsWith(u'\n') || texto.endsWith(u'\r')))
        linhas.removeLast();
    for (QString& l : linhas) l = l.trimmed();
    return linhas.join(u' ').trimmed();
}

void ReabreMantendoPosicao(data::Dataset& dataset) {
    data::TBookmark marca = dataset.GetBookmark();
    dataset.Close();
    dataset.Open();
    // The record may be gone after the reopening; the bookmark is then not used and the dataset
    // stays where Open left it.
    if (!dataset.IsEmpty() && dataset.BookmarkValid(marca)) dataset.GotoBookmark(marca);
    dataset.FreeBookmark(marca);
}

bool RegistroAlterado(const data::Dataset* query) {
    if (!query || !query->Active() || query->IsEmpty()) return false;
    const data::TDataSetState estado = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const data::Field* f = query->Fields(i);
        if (f->IsBlob()) {
            // Blobs are judged by their modified flag, not by comparing contents.
            if (f->Modified()) return true;
        } else if (estado == data::dsEdit) {
            // Compared as text with the old value, so a field changed and then typed back does not
            // count.
            if (rtl::VarToStr(f->NewValue()) != rtl::VarToStr(f->OldValue())) return true;
        } else if (estado == data::dsInsert) {
            // In a new record a filled field counts, including one filled by the program.
            if (!f->IsNull()) return true;
        }
    }
    return false;
}

void FechaConsultasForm(ui::Component& form) {
    // Query components: the form's owned components that are also queries.
    for (ui::Component* c : form.Components())
        if (auto* q = dynamic_cast<data::Query*>(c); q && q->Active()) q->Close();
}

// Both values are evaluated before the call, unlike with the ?: operator, so neither may depend on
// the condition holding.
QVariant SeVariant(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

// The session has one isolation level: the descriptor's is accepted and not applied.
void IniciaTransacaoFD(data::Database& conexao, const TTransactionDesc&) {
    conexao.StartTransaction();
}
void ConfirmaTransacaoFD(data::Database& conexao, const TTransactionDesc&) {
    conexao.Commit();
}
void DesfazTransacaoFD(data::Database& conexao, const TTransactionDesc&) {
    conexao.Rollback();
}
