/*
 * Works out which access keys of the demo name the wrong month, then carries the replacements
 * through the database. The first pass reads the document tables and yields a map from old key to
 * new; the second uses it to rewrite the text, CLOB and BLOB columns of every owner but SYS. The
 * last pass works out again the values kept apart from a key, and must come last because it reads
 * CHAVE_ACESSO as the second pass left it. With an empty map nothing is written.
 */
#include "platform/hostdb/DemoChaves.h"

#include <QDateTime>
#include <QRegularExpression>
#include <map>

#include "platform/edocs/ConversorNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"

namespace hostdb {

namespace {

// The documents that carry their own access key and emission day.
struct Documentos {
    // Owner and table joined by a dot: split at the dot for the dictionary look-up, used whole in
    // the FROM clause.
    const char* tabela;
    const char* id;
};
// Each table listed needs CHAVE_ACESSO and DATA_EMISSAO as well as its id column: only the table's
// presence is tested before the query names all three.
constexpr Documentos kDocumentos[] = {{"VELDA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL"},
                                      {"VELDA_FIS.CTE", "ID_CTE"},
                                      {"VELDA_FIS.MDFE", "ID_MDFE"},
                                      {"VELDA_PDV.CUPOM", "ID_CUPOM"}};

// Looks at the dictionary's column rows, so a table exists when it has at least one. Leaving
// coluna out asks for the table alone, through the IS NULL branch.
bool Existe(Connection& c, const QString& dono, const QString& tabela, const QString& coluna = QString()) {
    Binds b{{"DONO", dono}, {"TABELA", tabela}, {"COLUNA", coluna}};
    return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = :DONO AND "
                                        "TABLE_NAME = :TABELA AND (:COLUNA IS NULL OR COLUMN_NAME = :COLUNA)"),
                         b)
               .toInt() > 0;
}

// Old key -> the key of the document's own day.
std::map<QString, QString> ChavesDoDia(Connection& c) {
    std::map<QString, QString> novas;
    for (const Documentos& d : kDocumentos) {
        const QString nome = QString::fromLatin1(d.tabela);
        if (!Existe(c, nome.section(u'.', 0, 0), nome.section(u'.', 1))) continue;
        auto q = c.prepare(QStringLiteral("SELECT %1, CHAVE_ACESSO, DATA_EMISSAO FROM %2 "
                                          "WHERE CHAVE_ACESSO IS NOT NULL AND DATA_EMISSAO IS NOT NULL")
                               .arg(QLatin1String(d.id), nome));
        q->execute();
        while (q->next()) {
            const QString chave = q->value(1).toString();
            // TrocaNosTextos finds runs of exactly 44 digits, so a key of another length could not
            // be followed through the texts.
            if (chave.size() != 44) continue;
            const QString nova = edocs::ChaveAcessoDoDia(chave, rtl::DiaDeEmissaoDaChave(q->value(2).toDateTime().date(), chave));
            // Only real changes enter the map, which lets an empty map mean that there is nothing
            // to do.
            if (nova == chave) continue;
            // emplace leaves an existing entry alone and says so with false. The same key met
            // again passes if it gives the same new key; otherwise the run stops here, before any
            // text has been changed.
            const auto [it, nova_] = novas.emplace(chave, nova);
            // One key is one document: two rows naming it must be of the same month.
            if (!nova_ && it->second != nova)
                throw rtl::Exception(QStringLiteral("A chave %1 da demonstração (%2 %3) é de dois meses.")
                                         .arg(chave, nome, q->value(0).toString()));
        }
    }
    return novas;
}

// Every text of the installation that names an old key names the new one: the document's own columns,
// the documents that refer to it (the CT-e's and MDF-e's notes, a note's references, the events), the
// XML kept with them.
void TrocaNosTextos(Connection& c, const std::map<QString, QString>& novas) {
    // The two lookarounds refuse a key cut out of a longer run of digits. Letters may touch it, so
    // the key in "NFe" followed by 44 digits is still found.
    static const QRegularExpression chave44(QStringLiteral("(?<![0-9])[0-9]{44}(?![0-9])"));
    // A character column shorter than 44 cannot hold a key and is left out; the large types are
    // taken whatever length the dictionary gives.
    auto colunas = c.prepare(QStringLiteral(
        "SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM ALL_TAB_COLUMNS "
        "WHERE DATA_TYPE IN ('VARCHAR2', 'CHAR', 'NVARCHAR2', 'CLOB', 'BLOB', 'LONG') "
        "AND (DATA_TYPE IN ('CLOB', 'BLOB', 'LONG') OR DATA_LENGTH >= 44) "
        "AND OWNER <> 'SYS' ORDER BY OWNER, TABLE_NAME, COLUMN_ID"));
    colunas->execute();
    struct Coluna {
        QString tabela, nome;
        bool blob;
    };
    QList<Coluna> lista;
    while (colunas->next())
        lista << Coluna{colunas->value(0).toString() + u'.' + colunas->value(1).toString(), colunas->value(2).toString(),
                        colunas->value(3).toString() == QLatin1String("BLOB")};
    // The months the old keys carry narrow the rows read.
    QStringList meses;
    // Characters 2 to 5 of a key are its year and month: one starting 352403 gives "2403". This is
    // only a coarse filter, as any text with those four digits passes and the map decides. The map
    // must not be empty, or the WHERE below would have no condition.
    for (const auto& [velha, nova] : novas)
        if (!meses.contains(velha.mid(2, 4))) meses << velha.mid(2, 4);
    for (const Coluna& col : lista) {
        QStringList filtro;
        for (const QString& m : meses) filtro << QStringLiteral("INSTR(%1, '%2') > 0").arg(col.nome, m);
        auto q = c.prepare(QStringLiteral("SELECT ROWID, %1 FROM %2 WHERE %3")
                               .arg(col.nome, col.tabela, filtro.join(QStringLiteral(" OR "))));
        q->execute();
        // Changes are gathered while reading and written after the last row, so the table is not
        // updated under its own open query.
        QList<std::pair<QVariant, QVariant>> trocas;
        while (q->next()) {
            const QVariant v = q->value(1);
            // A blob's bytes read one to one, so that whatever else it holds comes back as it was.
            QString texto = col.blob ? QString::fromLatin1(v.toByteArray()) : v.toString();
            bool trocou = false;
            QString novo;
            qsizetype fim = 0;
            // fim marks the end of the last key replaced. A key that is not in the map does not
            // move it, so that key is copied unchanged with the stretch before the next
            // replacement or with the tail.
            for (auto m = chave44.globalMatch(texto); m.hasNext();) {
                const auto achado = m.next();
                const auto it = novas.find(achado.captured(0));
                if (it == novas.end()) continue;
                novo += texto.mid(fim, achado.capturedStart() - fim) + it->second;
                fim = achado.capturedEnd();
                trocou = true;
            }
            if (!trocou) continue;
            novo += texto.mid(fim);
            trocas << std::pair{q->value(0), col.blob ? QVariant(novo.toLatin1()) : QVariant(novo)};
        }
        for (const auto& [rowid, valor] : trocas) {
            Binds b{{"V", valor}, {"R", rowid}};
            c.execute(QStringLiteral("UPDATE %1 SET %2 = :V WHERE ROWID = :R").arg(col.tabela, col.nome), b);
        }
    }
}

// What the key's digits are kept apart from: the MDF-e's check digit, the note's TX2 (its check digit and
// emission moment, contingency's too).
void AcertaPartes(Connection& c) {
    // Takes the digit from the key each row now holds, whether or not this run changed it. A row
    // without a digit stays without one.
    if (Existe(c, QStringLiteral("VELDA_FIS"), QStringLiteral("MDFE"), QStringLiteral("CHAVE_ACESSO_DIGITO")))
        c.execute(QStringLiteral("UPDATE VELDA_FIS.MDFE SET CHAVE_ACESSO_DIGITO = TO_NUMBER(SUBSTR(CHAVE_ACESSO, 44, 1)) "
                                 "WHERE CHAVE_ACESSO_DIGITO IS NOT NULL AND LENGTH(CHAVE_ACESSO) = 44"));
    if (!Existe(c, QStringLiteral("VELDA_NFE"), QStringLiteral("V_NFE_TX2"))) return;
    // The EXISTS repeats the subquery's condition on purpose: without it, a row whose note has no
    // 44-character key would get a null check digit.
    c.execute(QStringLiteral(
        "UPDATE VELDA_NFE.V_NFE_TX2 V SET CDV_B23 = (SELECT SUBSTR(N.CHAVE_ACESSO, 44, 1) FROM VELDA_NFE.NOTA_FISCAL N "
        "WHERE N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL AND LENGTH(N.CHAVE_ACESSO) = 44) "
        "WHERE CDV_B23 IS NOT NULL AND EXISTS (SELECT 1 FROM VELDA_NFE.NOTA_FISCAL N "
        "WHERE N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL AND LENGTH(N.CHAVE_ACESSO) = 44)"));
    // The note's moments move to its issue day, keeping their time and offset.
    auto q = c.prepare(QStringLiteral(
        "SELECT V.ROWID, N.CHAVE_ACESSO, N.DATA_EMISSAO, V.DHEMI_B09, V.DHCONT_B28 FROM VELDA_NFE.V_NFE_TX2 V "
        "JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL "
        "WHERE N.DATA_EMISSAO IS NOT NULL AND LENGTH(N.CHAVE_ACESSO) = 44"));
    q->execute();
    QList<std::pair<QVariant, QStringList>> trocas;
    while (q->next()) {
        const QString chave = q->value(1).toString();
        const QDate dia = rtl::DiaDeEmissaoDaChave(q->value(2).toDateTime().date(), chave);
        // A day in March 2026 gives "2603". Where the key still names another month than that day,
        // the note's moments are left alone.
        if (dia.toString(QStringLiteral("yyMM")) != chave.mid(2, 4)) continue;
        const QString texto = dia.toString(QStringLiteral("yyyy-MM-dd"));
        QStringList momentos;
        for (int i : {3, 4}) {
            const QString m = q->value(i).toString();
            // Characters from the tenth on are the time and offset: "2024-01-15T09:31:00-04:00" on
            // day 2026-03-10 becomes "2026-03-10T09:31:00-04:00". Anything shorter than 19
            // characters, an absent contingency moment included, is kept as it is.
            momentos << (m.size() >= 19 ? texto + m.mid(10) : m);
        }
        if (momentos[0] != q->value(3).toString() || momentos[1] != q->value(4).toString())
            trocas << std::pair{q->value(0), momentos};
    }
    for (const auto& [rowid, momentos] : trocas) {
        // An empty moment is bound as null, so a note without contingency does not gain a value.
        Binds b{{"EMI", momentos[0].isEmpty() ? QVariant() : QVariant(momentos[0])},
                {"CONT", momentos[1].isEmpty() ? QVariant() : QVariant(momentos[1])},
                {"R", rowid}};
        c.execute(QStringLiteral("UPDATE VELDA_NFE.V_NFE_TX2 SET DHEMI_B09 = :EMI, DHCONT_B28 = :CONT WHERE ROWID = :R"), b);
    }
}

}  // namespace

void DataChavesDemo(Connection& c) {
    const std::map<QString, QString> novas = ChavesDoDia(c);
    if (novas.empty()) return;
    TrocaNosTextos(c, novas);
    AcertaPartes(c);
}

}  // namespace hostdb
