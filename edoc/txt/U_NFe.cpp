/*
 * Turns a batch of outgoing or incoming notes into bar-separated NF-e text, keeps each note's text
 * in the database and writes them all to one file. gerarNFe() drives the run: it reads the
 * company's parameters, fills the session's selection lists 1 and 2, and for each note found has
 * montaNota() build the records and gravaTextoNota() store them. The form doubles as the progress
 * window, and its queries are shared by these methods, so each is closed and reopened with new
 * parameters before it is read. Failing database steps surface as exceptions that start with the
 * name of the step.
 */
#include "edoc/txt/U_NFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/U_Arquivos.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/txt/U_NFe_Msg.h"
#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Records end in a lone carriage return, without a line feed, and the messages of this code use
// the same break.
const QChar CR = u'\r';

// A database step that fails ends the run with its prefix, a carriage return and the failure.
template <typename F>
void Passo(const QString& prefixo, F&& passo) {
    // EAbort is caught first and passed on unchanged, since a prefix would turn a deliberate stop
    // into an ordinary error. Other exceptions are replaced by one that keeps their text below the
    // prefix.
    try {
        passo();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + CR + QString::fromUtf8(e.what()));
    }
}

QString Valor(data::Query& Q, const QString& campo) {
    return Q.FieldByName(campo)->AsString();
}

// tag|v1|v2|...| + CR
QString Registro(const QString& tag, data::Query& Q, const QStringList& campos) {
    // Each value is followed by a bar, the last one too, so an empty field still keeps its place.
    // Tag X with the values 5, nothing and 7 gives X|5||7| and the carriage return.
    QString r = tag + u'|';
    for (const QString& c : campos) r += Valor(Q, c) + u'|';
    return r + CR;
}

QString SemCaracteresDeArquivo(QString texto) {
    // The characters that Windows forbids in file names are removed, not replaced: 9/1 becomes 91.
    // This is meant for parts of a name, as a whole path would lose its separators.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) texto.remove(c);
    return texto;
}

int CstNumero(const QString& cst) {
    bool ok = false;
    // Text that is blank or not a number gives -1, so a missing situation is not mistaken for
    // situation 0. Spaces and leading zeros do not matter: "07" gives 7.
    const int n = cst.trimmed().toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

TF_NFe::TF_NFe(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_NFe")),
      Q_NF_Faturamento(&Data_Base(), QStringLiteral("Q_NF_Faturamento")),
      Q_NFItem_Faturamento(&Data_Base(), QStringLiteral("Q_NFItem_Faturamento")),
      Q_NF_EntradaSuprimento(&Data_Base(), QStringLiteral("Q_NF_EntradaSuprimento")),
      Q_NFItem_EntradaSuprimento(&Data_Base(), QStringLiteral("Q_NFItem_EntradaSuprimento")),
      Q_infCpl(&Data_Base(), QStringLiteral("Q_infCpl")),
      Q_Titulo(&Data_Base(), QStringLiteral("Q_Titulo")),
      Q_Parametros(&Data_Base(), QStringLiteral("Q_Parametros")),
      Q_Relatorio(&Data_Base(), QStringLiteral("Q_Relatorio")),
      Q_RelatorioItens(&Data_Base(), QStringLiteral("Q_RelatorioItens")),
      Q_RelatorioFatura(&Data_Base(), QStringLiteral("Q_RelatorioFatura")) {
    SetCaption(QStringLiteral(" Nota Fiscal Eletrônica"));
    SetClientWidth(400);
    SetClientHeight(120);
    // The labels and the bar are created with this form as their owner, and no code here deletes
    // them.
    lblBuscandoNFs = new ui::Label(this, QStringLiteral("lblBuscandoNFs"), this);
    lblBuscandoNFs->SetBounds(16, 12, 360, 13);
    lblBuscandoNFs->SetCaption(QStringLiteral("Buscando dados das Notas Fiscais"));
    lblMontandoNFe = new ui::Label(this, QStringLiteral("lblMontandoNFe"), this);
    lblMontandoNFe->SetBounds(16, 32, 360, 13);
    lblMontandoNFe->SetCaption(QStringLiteral("Montando estrutura do arquivo NFe"));
    lblGravandoNFe = new ui::Label(this, QStringLiteral("lblGravandoNFe"), this);
    lblGravandoNFe->SetBounds(16, 52, 360, 13);
    lblGravandoNFe->SetCaption(QStringLiteral("Gravando arquivo NFe"));
    GaugeProgressao = new ui::ProgressBar(this, QStringLiteral("GaugeProgressao"), this);
    GaugeProgressao->SetBounds(16, 80, 368, 17);
    GaugeProgressao->SetStep(1);
    // The port is read as text because it is later joined to the server address as it stands.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, TRIM(IP_NFE) AS IP_NFE, TRIM(TO_CHAR(PORTA_NFE)) AS PORTA_NFE, "
        "TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    preparaConsultas();
    montaRelatorio();
}

TF_NFe::~TF_NFe() = default;

void TF_NFe::faseAtiva(ui::Label* label, bool ativa) {
    ui::Font fonte = label->Font();
    fonte.Style = ativa ? (fonte.Style | ui::fsBold) : (fonte.Style & ~ui::fsBold);
    label->SetFont(fonte);
    // A label is shown when its phase starts and only loses its bold type when the phase ends, so
    // finished phases stay listed. The messages are processed here because the run keeps the
    // thread busy and the window would otherwise not repaint.
    if (ativa) label->SetVisible(true);
    ui::Application::Instance().ProcessMessages();
}

QString TF_NFe::declaracaoProdutor(const QString& cnpj, const QString& sif, const QString& razaoSocial) {
    // Without a SIF there is no statement, whatever the setting says.
    if (sif.trimmed().isEmpty()) return {};
    const QString lista = LeConfiguracaoInstalacao("CORVANA_EDOC_DECLARACAO_PRODUTOR", QStringLiteral("EDoc"),
                                                   QStringLiteral("DeclaracaoProdutor"));
    const QString empresa = SomenteDigitos(cnpj);
    // The setting is a list such as 11222333000181=NOME X; with further pairs after it. For that
    // company and SIF 12 the result is "MERCADORIA PRODUZIDA POR NOME X SIF 12. ", and the first
    // matching entry wins.
    for (const QString& item : lista.split(u';', Qt::SkipEmptyParts)) {
        const QString chave = SomenteDigitos(item.section(u'=', 0, 0));
        // Both sides are padded to 14 digits, so a CNPJ that lost its leading zeros still matches.
        // An entry without digits is skipped before that, as padding would make it equal to a
        // blank CNPJ.
        if (chave.isEmpty() || chave.rightJustified(14, u'0') != empresa.rightJustified(14, u'0')) continue;
        const QString nome = item.section(u'=', 1).trimmed();
        // An entry with no name after the equals sign still counts and uses the company's own name
        // from the note.
        return QStringLiteral("MERCADORIA PRODUZIDA POR ") + (nome.isEmpty() ? razaoSocial.trimmed() : nome) +
               QStringLiteral(" SIF ") + sif.trimmed() + QStringLiteral(". ");
    }
    return {};
}

QString TF_NFe::montaNota(data::Query& H, data::Query& I, const QString& tpnf, qint64 numero, const QString& complemento) {
    const bool saida = tpnf == QLatin1String("F");
    QString t;
    t += Registro(QStringLiteral("A"), H, {QStringLiteral("versao"), QStringLiteral("id")});
    // Record B is put together by hand because the number, which does not come from the query
    // here, belongs between serie and dEmi.
    t += QStringLiteral("B|");
    for (const char* c : {"cUF", "cNF", "natOp", "indPag", "mod", "serie"}) t += Valor(H, QLatin1String(c)) + u'|';
    t += QString::number(numero) + u'|';
    for (const char* c : {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi",
                          "verProc"})
        t += Valor(H, QLatin1String(c)) + u'|';
    t += CR;
    t += Registro(QStringLiteral("C"), H, {"xNome", "xFant", "IE", "IEst", "IM", "CNAE"});
    t += Registro(QStringLiteral("C02"), H, {"CNPJ"});
    t += Registro(QStringLiteral("C05"), H,
                  {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    t += Registro(QStringLiteral("E"), H, {"xNomedest", "IEdest", "ISUF"});
    // The query supplies the end of the tag, so the value 02 makes this an E02 record. Records N,
    // O, Q and S complete their tags in the same way.
    t += Registro(QStringLiteral("E") + Valor(H, QStringLiteral("TAG_E02_03")), H, {"CNPJdest"});
    t += Registro(QStringLiteral("E05"), H,
                  {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
                   "cPaisdest", "xPaisdest", "fonedest"});
    // The delivery address is written only for an outgoing note that has a delivery place.
    if (saida && !H.FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->IsNull())
        t += Registro(QStringLiteral("G"), H,
                      {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});

    // Item block.
    int nItem = 0;
    // Items are numbered from 1 in the order the query returns them, so the query's order decides
    // nItem.
    for (I.First(); !I.Eof(); I.Next()) {
        ++nItem;
        t += QStringLiteral("H|") + QString::number(nItem) + u'|' + Valor(I, QStringLiteral("infAdProd")) + u'|' + CR;
        t += Registro(QStringLiteral("I"), I,
                      {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd",
                       "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
        t += QStringLiteral("M|") + CR + QStringLiteral("N|") + CR;
        // ICMS by situation: 40, 41 and 50 compared as numbers, the others as text.
        const QString cst = Valor(I, QStringLiteral("CST"));
        // Here the record is started with the tag and the origin, and the situation below chooses
        // what follows. For situation 40 the values end in orig|40|, while 00 adds the base, rate
        // and amount after the situation.
        QString n = QStringLiteral("N") + Valor(I, QStringLiteral("TAG_N")) + u'|' + Valor(I, QStringLiteral("orig")) + u'|';
        QStringList campos;
        const int cstN = CstNumero(cst);
        if (cst == QLatin1String("00"))
            campos = {"CST", "modBC", "vBC", "pICMS", "vICMS"};
        else if (cst == QLatin1String("10"))
            campos = {"CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
        else if (cst == QLatin1String("20") || cst == QLatin1String("51"))
            campos = {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
        else if (cst == QLatin1String("30"))
            campos = {"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
        else if (cstN == 40 || cstN == 41 || cstN == 50)
            campos = {"CST"};
        else if (cst == QLatin1String("60"))
            campos = {"CST", "vBCST", "vICMSST"};
        else if (cst == QLatin1String("70") || cst == QLatin1String("90"))
            campos = {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST",
                      "pICMSST", "vICMSST"};
        // An unknown situation still ends its record after what was written.
        for (const QString& c : campos) n += Valor(I, c) + u'|';
        t += n + CR;

        if (Valor(I, QStringLiteral("CRIA_TAG_O")) == QLatin1String("SIM")) {
            t += Registro(QStringLiteral("O"), I, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
            const int ipi = CstNumero(Valor(I, QStringLiteral("CST_IPI")));
            // Only situations 0, 49, 50 and 99 carry an amount and the extra O10 record with base
            // and rate. The rest, a blank one included, are written with the situation alone.
            const bool tributado = ipi == 0 || ipi == 49 || ipi == 50 || ipi == 99;
            t += Registro(QStringLiteral("O") + Valor(I, QStringLiteral("TAG_O07_O08")), I,
                          tributado ? QStringList{"CST_IPI", "vIPI"} : QStringList{"CST_IPI"});
            if (tributado) t += Registro(QStringLiteral("O10"), I, {"vBCIPI", "pIPI"});
        }

        // PIS and COFINS by situation as a number.
        auto contribuicao = [&](const QString& letra, const QString& tag, const QString& cstCampo, const QStringList& aliquota,
                                const QStringList& quantidade, const QString& valor, const QString& registro99,
                                const QStringList& campos99) {
            // Situations 1 and 2 take base and rate, and 3 takes quantity and unit rate, each
            // followed by the amount; 4 and 6 to 9 stand alone. For PIS situation 1 the fields are
            // CST_PIS, vBC_PIS, pPIS and vPIS. Situation 99 writes just the amount and moves base
            // and rate to a second record. Any other value leaves only the tag.
            const int c = CstNumero(Valor(I, cstCampo));
            QString r = letra + Valor(I, tag) + u'|';
            QStringList f;
            if (c == 1 || c == 2)
                f = QStringList{cstCampo} + aliquota + QStringList{valor};
            else if (c == 3)
                f = QStringList{cstCampo} + quantidade + QStringList{valor};
            else if (c == 4 || c == 6 || c == 7 || c == 8 || c == 9)
                f = {cstCampo};
            else if (c == 99)
                f = {cstCampo, valor};
            for (const QString& x : f) r += Valor(I, x) + u'|';
            r += CR;
            if (c == 99) r += Registro(registro99, I, campos99);
            return r;
        };
        t += QStringLiteral("Q|") + CR;
        t += contribuicao(QStringLiteral("Q"), QStringLiteral("TAG_Q"), QStringLiteral("CST_PIS"), {"vBC_PIS", "pPIS"},
                          {"qBCProd", "vAliqProd"}, QStringLiteral("vPIS"), QStringLiteral("Q07"), {"vBC_PIS", "pPIS"});
        if (CstNumero(Valor(I, QStringLiteral("CST_PIS"))) != 7) {
            t += Registro(QStringLiteral("R"), I, {"vPIS"});
            t += Registro(QStringLiteral("R02"), I, {"vBC_PIS", "pPIS"});
        }
        t += QStringLiteral("S|") + CR;
        t += contribuicao(QStringLiteral("S"), QStringLiteral("TAG_S"), QStringLiteral("CST_CONFINS"),
                          {"vBC_COFINS", "pCOFINS"}, {"qBCProd_COFINS", "vAliqProd_COFINS"}, QStringLiteral("vCOFINS"),
                          QStringLiteral("S07"), {"vBC_COFINS", "pCOFINS"});
    }

    t += QStringLiteral("W|") + CR;
    t += Registro(QStringLiteral("W02"), H,
                  {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
                   "vCOFINS", "vOutro", "vNF"});
    t += Registro(QStringLiteral("X"), H, {"modFrete"});
    // A registration of ISENTO is sent as a single space, which is why X03 is built by hand.
    const QString ie = Valor(H, QStringLiteral("IE_TRANS"));
    t += QStringLiteral("X03|") + Valor(H, QStringLiteral("xNome_TRANS")) + u'|' +
         (ie == QLatin1String("ISENTO") ? QStringLiteral(" ") : ie) + u'|' + Valor(H, QStringLiteral("xEnder_TRANS")) +
         u'|' + Valor(H, QStringLiteral("UF_TRANS")) + u'|' + Valor(H, QStringLiteral("xMun_TRANS")) + u'|' + CR;
    t += Valor(H, QStringLiteral("CPF_CNPJ_TRANS")) + u'|' + CR;
    t += Registro(QStringLiteral("X18"), H, {"placa", "UF_placa", "RNTC"});
    t += Registro(QStringLiteral("X26"), H, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (saida) {
        t += Registro(QStringLiteral("X33"), H, {"nLacre"});
        t += QStringLiteral("Y|") + CR;
        Passo(QStringLiteral(" - Erro ao selecionar as informações do(s) título(s): "), [&] {
            // The query is closed before its parameters change, so that opening it runs it again
            // for this note and not the previous one.
            Q_Titulo.Close();
            Q_Titulo.ParamByName(QStringLiteral("NFAT"))->SetAsFloat(double(numero));
            Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(H.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
            Q_Titulo.Open();
        });
        // Y02 comes from the first title alone, and Y07 is written for each title including that
        // first one: three titles give one Y02 and three Y07. A note without titles gets a Y02
        // with empty fields and no Y07.
        Q_Titulo.First();
        if (Q_Titulo.Eof())
            t += QStringLiteral("Y02|||||") + CR;
        else
            t += Registro(QStringLiteral("Y02"), Q_Titulo, {"NFAT", "VORIG", "VDESC", "VLIQ"});
        for (; !Q_Titulo.Eof(); Q_Titulo.Next()) t += Registro(QStringLiteral("Y07"), Q_Titulo, {"NDUP", "DVENC", "VDUP"});
    }
    // The producer statement opens the complementary text of outgoing notes (installation setting).
    const QString declaracao = saida ? declaracaoProdutor(Valor(H, QStringLiteral("CNPJ")), Valor(H, QStringLiteral("SIF")),
                                                          Valor(H, QStringLiteral("xNome")))
                                     : QString();
    // The free text is joined in a fixed order: producer statement, the note's own infCpl, then
    // the observations gathered by the caller.
    t += QStringLiteral("Z|") + Valor(H, QStringLiteral("infAdFisco")) + u'|' + declaracao +
         Valor(H, QStringLiteral("infCpl")) + complemento + u'|' + CR;
    return t;
}

// Keeps one row per note: generating a note again overwrites its text, date and user. The table
// and column names put into the statement come from the two pairs chosen here, while the
// sequential and the text are bound as parameters.
void TF_NFe::gravaTextoNota(const QString& tpnf, double sequencial, const QString& texto) {
    const bool saida = tpnf == QLatin1String("F");
    const QString tabela = saida ? QStringLiteral("VELDA_MAT.ARQUIVO_TEXTO_NFE") : QStringLiteral("VELDA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
    const QString chave = saida ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
    Passo(QStringLiteral(" - Erro ao registro de log: "), [&] {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
                            "DECLARE V_EXISTE NUMBER; BEGIN "
                            "SELECT COUNT(*) INTO V_EXISTE FROM %1 WHERE %2 = :SEQUENCIAL; "
                            "IF V_EXISTE = 0 THEN "
                            "INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:SEQUENCIAL, :NFE, SYSDATE, USER); "
                            "ELSE UPDATE %1 SET NFE = :NFE, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER WHERE %2 = :SEQUENCIAL; "
                            "END IF; END;")
                            .arg(tabela, chave));
        Q.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(sequencial);
        Q.ParamByName(QStringLiteral("NFE"))->SetAsString(texto);
        Q.ExecSQL();
        // Committing at once keeps the text of the notes already done when a later note or the
        // writing of the file fails.
        Data_Base().CommitAtOnce();
    });
}

// nronf holds the sequentials of the notes, not their printed numbers, and tpnf is F for outgoing
// notes; other values are handled as incoming. nfini is the first number of a replacement series,
// with -1 to keep the notes' own numbers. funcaoEmissor 1 allows the check print and the offer to
// transmit at the end.
void TF_NFe::gerarNFe(std::span<const int> nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) {
    const bool saida = tpnf == QLatin1String("F");
    // Never past the notes handed over, whatever count says.
    count = std::clamp(count, 0, int(nronf.size()));

    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaAtual());
    Q_Parametros.Open();
    const QString pasta = Q_Parametros.FieldByName(QStringLiteral("PASTA_DESTINO_NFE"))->AsString();
    const int ambiente = Q_Parametros.FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
    const QString ip = Q_Parametros.FieldByName(QStringLiteral("IP_NFE"))->AsString();
    const QString porta = Q_Parametros.FieldByName(QStringLiteral("PORTA_NFE"))->AsString();
    // This value decides the run. With 2 the text is built, stored and written, and notes left out
    // are reported. With 1 no text is made: the notes are only entered in list 2, and the user may
    // be offered the web page.
    const int tipoEmissor = Q_Parametros.FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    const int conferencia = Q_Parametros.FieldByName(QStringLiteral("IMPRIME_DANFE_CONFERENCIA"))->AsInteger();

    GaugeProgressao->SetMin(0);
    GaugeProgressao->SetMax(count);
    GaugeProgressao->SetPosition(0);
    lblBuscandoNFs->SetCaption(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal")
                                         : QStringLiteral("Buscando dados das Notas Fiscais"));
    lblBuscandoNFs->SetVisible(false);
    lblMontandoNFe->SetVisible(false);
    lblGravandoNFe->SetVisible(false);

    // Candidates: every requested note that exists.
    TMnota candidatos;
    candidatos.reserve(count);
    // The selection lists are the session's own: each change committed at once, so that a note that
    // fails half way leaves no transaction behind.
    LimpaClausulaIn(1);
    Data_Base().CommitAtOnce();
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(
            saida ? QStringLiteral("SELECT NS.NOTA_SAIDA AS NUMERO, NS.SERIE, TO_CHAR(C.CODIGO_CLIENTE) || ' - ' || C.RAZAO_SOCIAL AS DESTINATARIO "
                                   "FROM VELDA_MAT.NOTA_SAIDA NS LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                                   "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL")
                  : QStringLiteral("SELECT NE.NOTA_ENTRADA AS NUMERO, NE.SERIE, TO_CHAR(EN.ID_ENTIDADE) || ' - ' || EN.RAZAO_SOCIAL AS DESTINATARIO "
                                   "FROM VELDA_MAT.NOTA_ENTRADA NE LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
                                   "LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
                                   "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL"));
        for (int i = 0; i < count; ++i) {
            // The sequential enters list 1 before it is known whether the note exists, while
            // candidatos receives only the notes that were found.
            InsereClausulaIn(1, double(nronf[i]));
            Data_Base().CommitAtOnce();
            Q.Close();
            Q.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(nronf[i]);
            Q.Open();
            if (Q.IsEmpty()) continue;
            // The order is sequential, number, series and recipient, and the report of missing
            // notes reads them by position. Note 101 of series 1 becomes 000000101 and 001.
            candidatos.push_back({QString::number(nronf[i]),
                                  QString::number(qint64(Q.FieldByName(QStringLiteral("NUMERO"))->AsFloat())).rightJustified(9, u'0'),
                                  Q.FieldByName(QStringLiteral("SERIE"))->AsString().rightJustified(3, u'0').left(3),
                                  Q.FieldByName(QStringLiteral("DESTINATARIO"))->AsString().left(40)});
        }
    }

    // From here on both kinds of note share the same code through these two references, so the
    // outgoing and incoming queries must offer the same field names for what is read in common.
    data::Query& H = saida ? Q_NF_Faturamento : Q_NF_EntradaSuprimento;
    data::Query& I = saida ? Q_NFItem_Faturamento : Q_NFItem_EntradaSuprimento;
    faseAtiva(lblBuscandoNFs, true);
    Passo(QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s): "), [&] {
        // The header query is opened only now, once list 1 holds the requested notes.
        H.Close();
        H.Open();
    });

    std::vector<QString> geradas;
    geradas.reserve(count);
    // With no header row the window is not shown and no file is written, but the report of missing
    // notes and the clean-up below still take place.
    if (!H.IsEmpty()) {
        ShowForm();
        faseAtiva(lblBuscandoNFs, false);
        faseAtiva(lblMontandoNFe, true);
        // The lowest number starts at the top of the nine-digit range and the highest at 0, so the
        // first note sets both.
        qint64 menor = 999999999, maior = 0;
        QString textoArquivo, romaneio;
        LimpaClausulaIn(2);
        Data_Base().CommitAtOnce();
        for (H.First(); !H.Eof(); H.Next()) {
            InsereClausulaIn(2, H.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
            Data_Base().CommitAtOnce();
            // For type 1 the entry in list 2 is all that is needed; the progress bar does not
            // advance and geradas stays empty.
            if (tipoEmissor == 1) continue;
            GaugeProgressao->StepBy(1);
            const double sequencial = H.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat();
            // Stored in the same text form as the first value of each candidate, because the two
            // are compared as strings later. The detour over an integer avoids decimals or an
            // exponent.
            geradas.push_back(QString::number(qint64(sequencial)));

            QString complemento;
            if (saida) {
                Passo(QStringLiteral(" - Erro ao selecionar as informações adicionais da nota: "), [&] {
                    Q_infCpl.Close();
                    Q_infCpl.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(sequencial);
                    Q_infCpl.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(H.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
                    Q_infCpl.ParamByName(QStringLiteral("TPNF"))->SetAsString(tpnf);
                    Q_infCpl.Open();
                });
                for (Q_infCpl.First(); !Q_infCpl.Eof(); Q_infCpl.Next())
                    complemento += Q_infCpl.FieldByName(QStringLiteral("OBSERVACAO"))->AsString() + u' ';
                // Each observation is followed by a space and the sum is cut at 4344 characters.
                // The cut applies to this part alone, not to the statement or the infCpl that
                // montaNota() places before it.
                complemento = complemento.left(4344);
            }

            qint64 numero = qint64(H.FieldByName(QStringLiteral("nNF"))->AsFloat());
            // Only outgoing notes in environment 2 are renumbered. Starting from 500, three notes
            // become 500, 501 and 502; nfini was passed by value, so the caller's number does not
            // advance.
            if (saida && nfini > -1 && ambiente == 2) {
                numero = qint64(nfini);
                nfini += 1;
            }

            if (tipoEmissor == 2) {
                menor = std::min(menor, numero);
                maior = std::max(maior, numero);
                Passo(QStringLiteral(" - Erro ao selecionar os dados do(s) item(ns) da nota: "), [&] {
                    I.Close();
                    I.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(sequencial);
                    I.Open();
                });
                QString nota = montaNota(H, I, tpnf, numero, complemento);
                // The text is cleaned once, before it is used twice, so the stored copy and the
                // file agree. The stored one gets its own opening line with a count of 1, while
                // the file has a single opening line with the total.
                nota = LimpaCaracteresEspeciais(nota);
                gravaTextoNota(tpnf, sequencial, QStringLiteral("NOTA FISCAL|1|") + CR + nota);
                textoArquivo += nota;
                // Each note replaces this value, so the file name carries the loading list of the
                // last note processed.
                if (saida) romaneio = QStringLiteral("(Romaneio_") + Valor(H, QStringLiteral("SEQUENCIAL_ROMANEIO")) + u')';
            }
        }
        faseAtiva(lblMontandoNFe, false);
        faseAtiva(lblGravandoNFe, true);

        if (tipoEmissor == 2) {
            const QString usuario = SemCaracteresDeArquivo(UsuarioAtual());
            romaneio = SemCaracteresDeArquivo(romaneio);
            // For notes 101 to 104 of loading list 900 the name starts with NFe_101-104_, followed
            // by the user, the server's date and time, and (Romaneio_900). Incoming notes leave
            // the last part out.
            const QString nome = QStringLiteral("NFe_") + QString::number(menor) + u'-' + QString::number(maior) + u'_' +
                                 usuario + u'_' + DataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmmss")) + romaneio +
                                 QStringLiteral(".txt");
            const QString caminho = pasta + QDir::separator() + nome;
            QFile arquivo(caminho);
            // The file is encoded first so that the number of bytes written can be compared with
            // the number expected.
            const QByteArray bytes = CodificaWindows1252(QStringLiteral("NOTA FISCAL|") + QString::number(geradas.size()) +
                                                         QStringLiteral("|") + CR + textoArquivo);
            // The flush is part of the check because QFile buffers its output: a full disk may
            // show up only there, after write() has accepted all the bytes.
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(bytes) != bytes.size() ||
                !arquivo.flush()) {
                // The error text is fetched before close(), which resets it.
                const QString erro = arquivo.errorString();
                arquivo.close();
                throw rtl::Exception(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + CR +
                                     QStringLiteral("Verifique se o caminho ") + pasta + QStringLiteral(" está acessível.") +
                                     CR + erro);
            }
            arquivo.close();
            ui::MessageDlg(QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + CR +
                               QStringLiteral("Salvo em: ") + pasta,
                           ui::mtInformation, {ui::mbOK});
        }
        faseAtiva(lblGravandoNFe, false);
    }

    if (tipoEmissor == 2) {
        TMnota faltantes;
        for (const TLinhaNota& c : candidatos)
            if (std::find(geradas.begin(), geradas.end(), c[0]) == geradas.end())
                faltantes.push_back({c[0], QStringLiteral("Nota: ") + c[1], QStringLiteral("Série: ") + c[2],
                                     QStringLiteral("Destinatário: ") + c[3]});
        // The list holds notes that exist but were not returned by the header query. If three were
        // found and the query returned two, the third is shown with its number, series and
        // recipient.
        if (!faltantes.empty()) {
            TF_NFe_Msg msg(this);
            msg.preencher_grid(faltantes, int(faltantes.size()));
            msg.ShowModal();
        }
    }

    Close();
    bool impressa = false;
    // List 2 still holds the notes of this run at this point; it is emptied only after the print
    // and the question.
    if (funcaoEmissor == 1 && conferencia == 1) impressa = imprimeConferencia();
    // The question comes last in the chain, so the user is asked only when type 1 is set and the
    // check print reported success.
    if (funcaoEmissor == 1 && tipoEmissor == 1 && conferencia == 1 && impressa &&
        ui::MessageDlg(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + CR + QStringLiteral("Deseja transmití-la(s)?"),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
        AbreEnderecoWeb(QStringLiteral("http://") + ip + u':' + porta + QStringLiteral("/velda-nfe/"));
    LimpaClausulaIn(2);
    Data_Base().CommitAtOnce();
}
