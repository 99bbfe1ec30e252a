#pragma once
// The road of a note invoiced on the demo installation, shared by both back ends' tests: the loading list
// invoiced by the invoicing routine as the invoicing screen invokes it, and the programs that read what
// the road leaves (pdftotext, zbarimg).

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"

#include <functional>

namespace estrada {

inline QString Executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The key in the DANFE's groups of four.
inline QString Grupos(const QString& chave) {
    QStringList g;
    for (int i = 0; i < chave.size(); i += 4) g << chave.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

// The list invoiced by the invoicing routine, as the invoicing screen invokes it (on the billing date
// `data`, "yyyy-mm-dd", when given); its notes.
inline QList<int> Fatura(hostdb::Connection& conexao, int romaneio, const QString& data = QString()) {
    if (data.isEmpty())
        conexao.execute(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(%1); END;").arg(romaneio));
    else
        conexao.execute(
            QStringLiteral(
                "BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(%1, TO_DATE('%2', 'YYYY-MM-DD')); END;")
                .arg(romaneio)
                .arg(data));
    // What a later step reads and the invoicing stand-in may leave empty: the departure date is the
    // billing date, the recipient the order's customer.
    conexao.execute(QStringLiteral(
        "UPDATE VELDA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = NVL(DATA_SAIDA_ENTRADA, TRUNC(SYSDATE)) "
        "WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1)")
                         .arg(romaneio));
    // The note-generation stand-in leaves the issuer's CNPJ, the key's code and the invoice of its TX2
    // view empty and the environment on production: set here as the host's generation gives them (the
    // issuer's CGC digits, the key's characters 36-43, homologation, the invoice of the note's total,
    // one instalment at 30 days).
    conexao.execute(QStringLiteral(
        "UPDATE VELDA_NFE.V_NFE_TX2 T SET DOCUMENTO_EMITENTE = NVL(DOCUMENTO_EMITENTE, (SELECT VELDA.SO_NUMERO(E.CGC) FROM VELDA_FIS.EMPRESA E, "
        "VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = T.ID_NOTA_FISCAL AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA)), "
        "SENHA_CHAVE_ACESSO = (SELECT SUBSTR(N.CHAVE_ACESSO, 36, 8) FROM VELDA_NFE.NOTA_FISCAL N WHERE "
        "N.ID_NOTA_FISCAL = T.ID_NOTA_FISCAL), TPAMB_B24 = '2' WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM "
        "VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1)")
                         .arg(romaneio));
    conexao.execute(QStringLiteral(
        "INSERT INTO VELDA_NFE.V_NFE_FATURA_TX2 (ID_NOTA_FISCAL, NFAT_Y03, VORIG_Y04, VDESC_Y05, VLIQ_Y06) SELECT "
        "N.ID_NOTA_FISCAL, TO_CHAR(N.NUMERO_DOCUMENTO), TO_CHAR(N.VALOR_TOTAL, 'FM99999990.00'), '0.00', "
        "TO_CHAR(N.VALOR_TOTAL, 'FM99999990.00') FROM VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN (SELECT "
        "ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1) AND NOT EXISTS (SELECT 1 FROM "
        "VELDA_NFE.V_NFE_FATURA_TX2 F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)")
                         .arg(romaneio));
    conexao.execute(QStringLiteral(
        "INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 (ID_NOTA_FISCAL, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) SELECT "
        "N.ID_NOTA_FISCAL, 1, TRUNC(SYSDATE) + 30, N.VALOR_TOTAL FROM VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN "
        "(SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1) AND NOT EXISTS (SELECT 1 "
        "FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 D WHERE D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)")
                         .arg(romaneio));
    conexao.commit();
    QList<int> notas;
    auto q = conexao.prepare(QStringLiteral("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = "
                                             "%1 AND ID_NOTA_FISCAL IS NOT NULL ORDER BY ID_NOTA_FISCAL")
                                  .arg(romaneio));
    q->execute();
    while (q->next()) notas << q->value(0).toInt();
    return notas;
}

// The loading list's notes given ticked on the manager's grid, the others not.
inline void MarcaNotas(TF_eDoc& t, const QList<int>& marcadas) {
    for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
        t.Q_Romaneio.Edit();
        t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
            marcadas.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
        t.Q_Romaneio.Post();
    }
}

// The e-Doc manager shown modally through its entry `abre` (the loading list's or the manifests'), `acao`
// run on the open screen; its progress log.
inline QStringList NoGerenciador(ui::testing::ScriptedDialogs& dialogs, void (TF_eDoc::*abre)(),
                                 const std::function<void(TF_eDoc&)>& acao) {
    QStringList log;
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        mostrada = true;
        auto& t = static_cast<TF_eDoc&>(f);
        acao(t);
        log = t.RichProgresso->Lines().List();
        return ui::mrOk;
    });
    TF_eDoc tela(nullptr);
    tela.TempoLimiteManagerMs = 10000;
    (tela.*abre)();
    EXPECT_TRUE(mostrada) << dialogs.Texts().join('|').toStdString();
    return log;
}

// The e-Doc manager of a loading list as the invoicing screen's "&eDoc" opens it (the list under selection
// key 14), the notes given ticked and the others not, the clicks done by acao; its progress log.
inline QStringList NoGerenciadorDoRomaneio(ui::testing::ScriptedDialogs& dialogs, hostdb::Connection& conexao,
                                           int romaneio, const QList<int>& marcadas,
                                           const std::function<void(TF_eDoc&)>& acao) {
    LimpaClausulaIn(14);
    InsereClausulaIn(14, romaneio);
    conexao.commit();
    return NoGerenciador(dialogs, &TF_eDoc::gerenciarRomaneio, [&](TF_eDoc& t) {
        MarcaNotas(t, marcadas);
        acao(t);
    });
}

// The MDF-e tab of the e-Doc manager on one manifest, as the invoicing screen's "eDoc" opens it (the
// manifest under selection key 16, listed alone), the clicks done by acao; its progress log.
inline QStringList NaAbaMDFe(ui::testing::ScriptedDialogs& dialogs, hostdb::Connection& conexao, int id,
                             const std::function<void(TF_eDoc&)>& acao) {
    LimpaClausulaIn(16);
    InsereClausulaIn(16, id);
    conexao.commit();
    return NoGerenciador(dialogs, &TF_eDoc::gerenciarMDFe, [&](TF_eDoc& t) {
        EXPECT_EQ(t.cxGridDBTVMDFe->ViewData.RecordCount(), 1);
        acao(t);
    });
}

}  // namespace estrada
