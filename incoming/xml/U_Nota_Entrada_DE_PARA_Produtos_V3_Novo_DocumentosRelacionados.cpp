// The documents related to an incoming invoice on the third-generation import screen.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// ---- Related documents ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PreparaBuscaNotaEntradaSaida() {
    // The text is set once and kept, so callers may run this before each use at no cost. Both
    // halves filter by :CHAVE and :CODIGO_EMPRESA, which the caller fills. MODELO is the note's
    // own model, or its category's when the note has none. The first letter of TIPO_DOC, E or S,
    // is what cxGridDBTableView1CustomDrawCell tests later.
    if (Q_BuscaNotaEntradaSaida.SQL().Text().trimmed().isEmpty())
        Q_BuscaNotaEntradaSaida.SQL().SetText(QStringLiteral(
            "SELECT 'E' TIPO, 'Entrada' TIPO_DOC, N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL, N.ESPECIE, N.SERIE,\n"
            "       N.NOTA_ENTRADA DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL,\n"
            "       NVL(M.CODIGO, MC.CODIGO) MODELO, N.CHAVE_ACESSO_NFE CHAVE, N.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
            "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
            " WHERE N.CHAVE_ACESSO_NFE = :CHAVE AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "UNION ALL\n"
            "SELECT 'S' TIPO, 'Saida' TIPO_DOC, S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL, S.ESPECIE, S.SERIE,\n"
            "       S.NOTA_SAIDA DOCUMENTO, S.DATA_EMISSAO, S.VALOR_TOTAL,\n"
            "       NVL(M.CODIGO, MC.CODIGO) MODELO, S.CHAVE_ACESSO_NFE CHAVE, S.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_SAIDA S\n"
            "  LEFT JOIN VELDA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
            "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = F.ID_MODELO_DOCUMENTO_EFD\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
            " WHERE S.CHAVE_ACESSO_NFE = :CHAVE AND S.CODIGO_EMPRESA = :CODIGO_EMPRESA"));}

// Collects the keys the CT-e refers to, then adds one grid row per key, found or not, so that the
// user also sees the missing ones. NotaNaoEncontrada tells the two kinds apart for the drawing of
// the grid.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosRelacionados() {
    // Emptied first, or a second load would list the same documents twice.
    RxMemoryDocRelacionados.EmptyTable();
    PreparaBuscaNotaEntradaSaida();

    // A key with its origin: cte is true for the CT-e being complemented, false for a note
    // carried. It matters only when the lookup fails, to choose the ESPECIE shown.
    struct Chave {
        QString chave;
        bool cte;
    };
    std::vector<Chave> chaves;
    const TNoXML inf = InfCte();
    for (const TNoXML& n : inf.Nos(QStringLiteral("infCTeNorm/infDoc/infNFe")))
        chaves.push_back({n.Texto(QStringLiteral("chave")), false});
    const TNoXML comp = inf.No(QStringLiteral("infCteComp"));
    // The complement group is optional in the document, hence the test before its key is read.
    if (comp.Existe()) chaves.push_back({comp.Texto(QStringLiteral("chCTe")), true});
    for (const Chave& k : chaves) {
        // Closed before the new values go in, so that Open runs the search again for this key
        // instead of keeping the last result.
        Q_BuscaNotaEntradaSaida.Close();
        Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CHAVE"))->SetAsString(k.chave);
        Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_BuscaNotaEntradaSaida.Open();
        const data::Query& q = Q_BuscaNotaEntradaSaida;
        auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
        RxMemoryDocRelacionados.Append();
        campo("chaveacesso")->SetAsString(k.chave);
        // Only the row the query opens on is read, so a key matching several notes still gives one
        // grid row.
        if (!q.IsEmpty()) {
            // The date is kept as dd/MM/yyyy text, the format gravaDocumentosRelacionados expects
            // when it parses the field back.
            campo("DataEmissao")->SetAsString(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            campo("serie")->SetAsString(q.FieldByName(QStringLiteral("SERIE"))->AsString());
            campo("Nota")->SetValue(q.FieldByName(QStringLiteral("DOCUMENTO"))->Value());
            campo("Mod")->SetAsString(q.FieldByName(QStringLiteral("MODELO"))->AsString());
            campo("Valor")->SetAsString(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString());
            campo("especie")->SetAsString(q.FieldByName(QStringLiteral("ESPECIE"))->AsString());
            campo("sequencial_nota")->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL"))->Value());
            campo("tipo_doc")->SetAsString(q.FieldByName(QStringLiteral("TIPO_DOC"))->AsString());
            campo("situacao")->SetAsString(q.FieldByName(QStringLiteral("SITUACAO"))->AsString());
            campo("NotaNaoEncontrada")->SetAsInteger(0);
        } else {
            campo("NotaNaoEncontrada")->SetAsInteger(1);
            // What the lookup could not give is cut out of the access key, counting from 0: model
            // at 20, series at 22, number at 25. In a key going 35 2401 12345678000195 55 001
            // 000001234 and on, that gives model 55, series 001 and number 1234, the leading zeros
            // lost because Nota is set as a number.
            campo("serie")->SetAsString(k.chave.mid(22, 3));
            campo("Nota")->SetAsFloat(TextoParaNumero(k.chave.mid(25, 9), 0));
            campo("Mod")->SetAsString(k.chave.mid(20, 2));
            campo("especie")->SetAsString(k.cte ? QStringLiteral("CTe") : QStringLiteral("NFe"));
            // cxGridDBTableView1CustomDrawCell compares this exact text to choose its caption, so
            // both places must change together. It begins with neither E nor S, which keeps the
            // row out of the status tests there.
            campo("tipo_doc")->SetAsString(QStringLiteral("Não Encon."));
        }
        RxMemoryDocRelacionados.Post();
    }
    Q_BuscaNotaEntradaSaida.Close();
    RxMemoryDocRelacionados.First();
}

// Fills the same table from two groups: paper notes are copied from the document itself,
// electronic ones are looked up by key in the fiscal documents. Neither loop sets
// NotaNaoEncontrada, tipo_doc or situacao.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosRelacionadosV2() {
    RxMemoryDocRelacionados.EmptyTable();
    auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
    TNoXML infDoc = InfCte().No(QStringLiteral("infCTeNorm/infDoc"));
    TNoXML eletronicas = infDoc;
    if (primeiraGeracao_) {
        // The 1.04 layout lists the sender's notes in its group rem (paper notes else under infCTeNorm).
        const TNoXML rem = InfCte().No(QStringLiteral("rem"));
        infDoc = rem.Nos(QStringLiteral("infNF")).empty() ? InfCte().No(QStringLiteral("infCTeNorm")) : rem;
        // In this layout the electronic notes are read from rem even when the paper ones came from
        // infCTeNorm.
        eletronicas = rem;
    }
    // Paper notes as written in the document.
    for (const TNoXML& n : infDoc.Nos(QStringLiteral("infNF"))) {
        RxMemoryDocRelacionados.Append();
        // The empty key marks a paper note: gravaDocumentosRelacionados takes its other path on it
        // and identifies the note by series, number and date.
        campo("chaveacesso")->SetAsString(QString());
        const QString d = n.Texto(QStringLiteral("dEmi"));
        // Turns the document's year-month-day into day/month/year: 2024-03-15 becomes 15/03/2024.
        // An empty dEmi gives "//", which the save parses as no valid date and leaves out.
        campo("DataEmissao")->SetAsString(d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.mid(0, 4));
        campo("serie")->SetAsString(n.Texto(QStringLiteral("serie")));
        campo("Nota")->SetAsString(n.Texto(QStringLiteral("nDoc")));
        const QString mod = n.Texto(QStringLiteral("mod"));
        campo("Mod")->SetAsString(mod);
        campo("Valor")->SetAsString(n.Texto(QStringLiteral("vNF")));
        // The model is accepted with or without its leading zero. Other models leave especie
        // unset; the save compares this field with ESPECIE when it searches the producer notes.
        if (mod == QLatin1String("01") || mod == QLatin1String("1"))
            campo("especie")->SetAsString(QStringLiteral("NF"));
        else if (mod == QLatin1String("04") || mod == QLatin1String("4"))
            campo("especie")->SetAsString(QStringLiteral("NFP"));
        RxMemoryDocRelacionados.Post();
    }
    // Electronic notes: the company's fiscal document of the key, when there is one.
    data::Query Q_BuscaNfe(&Data_Base(), "Q_BuscaNfe");
    Q_BuscaNfe.SQL().SetText(QStringLiteral(
        "SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO\n"
        "  FROM VELDA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE_ACESSO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    for (const TNoXML& n : eletronicas.Nos(QStringLiteral("infNFe"))) {
        const QString chave = n.Texto(QStringLiteral("chave"));
        Q_BuscaNfe.Close();
        Q_BuscaNfe.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
        Q_BuscaNfe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_BuscaNfe.Open();
        // The row is added before the result is looked at, so a key without a fiscal document
        // still appears, with its key, especie and Mod alone.
        RxMemoryDocRelacionados.Append();
        campo("chaveacesso")->SetAsString(chave);
        if (!Q_BuscaNfe.IsEmpty()) {
            const data::Field* emissao = Q_BuscaNfe.FieldByName(QStringLiteral("DATA_EMISSAO"));
            // A null issue date leaves the field unset instead of formatting a date that is not
            // there.
            if (!emissao->IsNull())
                campo("DataEmissao")->SetAsString(emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            campo("serie")->SetAsString(Q_BuscaNfe.FieldByName(QStringLiteral("SERIE"))->AsString());
            campo("Nota")->SetValue(Q_BuscaNfe.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value());
        }
        campo("especie")->SetAsString(QStringLiteral("NFe"));
        // Here Mod holds a label and not a model code. The save does not read Mod on rows that
        // have a key, so the label never reaches the database.
        campo("Mod")->SetAsString(QStringLiteral("NFe"));
        RxMemoryDocRelacionados.Post();
    }
    RxMemoryDocRelacionados.First();
}

// Runs while the grid paints, so it only reads the row's values and does no lookup. It colours the
// row's text and shows the matching notice panel; nothing here hides a panel again.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGridDBTableView1CustomDrawCell(ui::DBGridDrawArgs& a) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    const QString tipo = a.FieldValue(QStringLiteral("tipo_doc")).toString();
    const QString situacao = a.FieldValue(QStringLiteral("situacao")).toString();
    const QString longo =
        QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada");
    // A missing value converts to 0, so rows that never had this flag set do not enter this
    // branch.
    if (a.FieldValue(QStringLiteral("NotaNaoEncontrada")).toInt() == 1) {
        a.Canvas.Font.Color = ui::clRed;
        lbDocRefNaoEncontrado->SetCaption(tipo == QStringLiteral("Não Encon.") ? QStringLiteral("Documento Referenciado não encontrado")
                                                                             : longo);
        pnlDocRefNaoEncontrado->SetVisible(true);
    } else if (tipo.startsWith(QLatin1Char('E')) && situacao != QLatin1String("F")) {
        // A related entry note must be in status F; in any other it is drawn red, though it was
        // found. ChecagensAntesDaGravacao refuses the save on the same condition.
        a.Canvas.Font.Color = ui::clRed;
        lbDocRefNaoEncontrado->SetCaption(longo);
        pnlDocRefNaoEncontrado->SetVisible(true);
    } else if (tipo.startsWith(QLatin1Char('S')) && situacao != QLatin1String("I")) {
        // A related exit note is expected in status I. Otherwise it gets blue and a panel of its
        // own, so it can be told from the entry notes' red.
        a.Canvas.Font.Color = ui::clBlue;
        pnlDocRefNaoEncontradoSaida->SetVisible(true);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaDocumentosRelacionados(double sequencial_nota_entrada) {
    const data::Query& c = q_CategoriaEntrada;
    // Without an open category, or with one that does not ask for related documents, nothing is
    // written.
    if (!c.Active() || c.IsEmpty() || c.FieldByName(QStringLiteral("RELACIONAR_DOCUMENTOS"))->AsInteger() != 1) return;
    QString tipo = QStringLiteral("NE");
    bool achou = false;
    for (RxMemoryDocRelacionados.First(); !RxMemoryDocRelacionados.Eof(); RxMemoryDocRelacionados.Next()) {
        auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
        // A new map for each row: columns it does not receive are written as null, and no value of
        // the row before can leak in.
        QVariantMap v;
        const QString chave = campo("chaveacesso")->AsString().trimmed();
        if (!chave.isEmpty()) {
            data::Query f(&Data_Base());
            f.SQL().SetText(QStringLiteral(
                "SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, CHAVE_ACESSO\n"
                "  FROM VELDA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
            f.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
            f.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            f.Open();
            v[QStringLiteral("TIPO")] = QStringLiteral("I");
            // A key no fiscal-document record knows keeps its key, so the link can be traced later.
            v[QStringLiteral("CHAVE_ACESSO")] = chave;
            for (; !f.Eof(); f.Next()) {
                achou = true;
                // When several documents share the key, the last one read wins. Both links are
                // removed first, since an exit note followed by an entry note would otherwise
                // leave the two columns filled.
                v.remove(QStringLiteral("NOTA_SAIDA_RELACIONADA"));
                v.remove(QStringLiteral("NOTA_ENTRADA_RELACIONADA"));
                v[QStringLiteral("MODELO")] = QStringLiteral("NFE");
                // TIPO_DOCUMENTO 1 links the document as an exit note, any other value as an entry
                // note.
                if (f.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1) {
                    v[QStringLiteral("TIPO")] = QStringLiteral("S");
                    v[QStringLiteral("NOTA_SAIDA_RELACIONADA")] = f.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
                    tipo = QStringLiteral("NS");
                } else {
                    v[QStringLiteral("TIPO")] = QStringLiteral("E");
                    v[QStringLiteral("NOTA_ENTRADA_RELACIONADA")] = f.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
                    tipo = QStringLiteral("NE");
                }
            }
        } else {
            const QString mod = campo("Mod")->AsString().trimmed();
            const bool nf = mod == QLatin1String("1") || mod == QLatin1String("01");
            const bool nfp = mod == QLatin1String("4") || mod == QLatin1String("04");
            const QDate data = QDate::fromString(campo("DataEmissao")->AsString().left(10), QStringLiteral("dd/MM/yyyy"));
            v[QStringLiteral("TIPO")] = QStringLiteral("I");
            if (nf || nfp) {
                v[QStringLiteral("MODELO")] = nf ? QStringLiteral("NF") : QStringLiteral("NFP");
                // A value of exactly "0" drops the condition on the total, so the note is found by
                // date, especie, number and series alone. The parameter is filled under the same
                // test further down, because it exists only when the condition does.
                const QString valor = campo("Valor")->AsString().trimmed();
                data::Query p(&Data_Base());
                p.SQL().SetText(QStringLiteral(
                                    "SELECT ID_NOTA_FISCAL_PRODUTOR FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR\n"
                                    " WHERE CHAVE_ACESSO IS NULL AND TRUNC(DATA_EMISSAO) = :DATA_EMISSAO AND ESPECIE = :ESPECIE\n"
                                    "   AND NUMERO_NOTA = :NUMERO AND SERIE = :SERIE") +
                                (valor != QLatin1String("0") ? QStringLiteral(" AND VALOR_TOTAL = :VALOR_TOTAL") : QString()));
                // Midnight, to equal TRUNC(DATA_EMISSAO), which drops the time of the stored date.
                p.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(data, QTime(0, 0)));
                p.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(campo("especie")->AsString());
                p.ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(campo("Nota")->AsFloat());
                p.ParamByName(QStringLiteral("SERIE"))->SetAsString(campo("serie")->AsString());
                if (valor != QLatin1String("0")) p.ParamByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(TextoParaNumero(valor, 0));
                p.Open();
                for (; !p.Eof(); p.Next()) {
                    v[QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")] = p.FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->Value();
                    v[QStringLiteral("TIPO")] = QStringLiteral("R");
                }
            }
            // With no producer note to link to, the row must identify the document itself, so
            // series, number and date are stored. A row of TIPO R leaves them null and relies on
            // its link.
            if (v.value(QStringLiteral("TIPO")).toString() == QLatin1String("I")) {
                v[QStringLiteral("SERIE")] = campo("serie")->AsString();
                v[QStringLiteral("NUMERO_DOCUMENTO")] = campo("Nota")->Value();
                if (data.isValid()) v[QStringLiteral("DATA_EMISSAO")] = data;
            }
        }
        // These names serve both as keys of v and as parameters of the INSERT below. A new column
        // has to enter this list and the statement alike.
        static const QStringList colunas = {
            QStringLiteral("TIPO"),          QStringLiteral("MODELO"),         QStringLiteral("CHAVE_ACESSO"),
            QStringLiteral("NOTA_SAIDA_RELACIONADA"), QStringLiteral("NOTA_ENTRADA_RELACIONADA"),
            QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), QStringLiteral("SERIE"), QStringLiteral("NUMERO_DOCUMENTO"),
            QStringLiteral("DATA_EMISSAO")};
        data::Query i(&Data_Base());
        i.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO,\n"
            "       CHAVE_ACESSO, NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, SERIE,\n"
            "       NUMERO_DOCUMENTO, DATA_EMISSAO)\n"
            "VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, :TIPO, :MODELO, :CHAVE_ACESSO,\n"
            "        :NOTA_SAIDA_RELACIONADA, :NOTA_ENTRADA_RELACIONADA, :ID_NOTA_FISCAL_PRODUTOR, :SERIE,\n"
            "        :NUMERO_DOCUMENTO, :DATA_EMISSAO)"));
        i.ParamByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS")));
        i.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
        for (const QString& col : colunas) {
            data::Param* p = i.ParamByName(col);
            if (!v.contains(col)) {
                // A null carries no value to tell its type by, so the type is set before the
                // parameter is cleared.
                p->SetDataType(col == QLatin1String("DATA_EMISSAO") ? data::ftDateTime : data::ftString);
                p->Clear();
            } else if (col == QLatin1String("DATA_EMISSAO")) {
                p->SetAsDateTime(QDateTime(v.value(col).toDate(), QTime(0, 0)));
            } else {
                p->SetValue(v.value(col));
            }
        }
        i.ExecSQL();
    }
    // The second generation leaves the note's type of related documents unset.
    if (achou && !segundaGeracao_) {
        data::Query u(&Data_Base());
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO\n"
                                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        u.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
        u.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
        u.ExecSQL();
    }
}
