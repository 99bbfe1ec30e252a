/*
 * Decides whether a slip may be printed for a collection species and account, and watches the slip
 * configuration for changes. The change control starts in ControlaHomologacaoBoleto: it loads the
 * HOMOLOGACAO_BOLETO row into one shared record, joins the current settings into a key, and then
 * either stores that key scrambled or decodes the stored one and compares the two field by field.
 * Differences become rows of DIVERGENCIA_HOMOLOGACAO_BOLETO. The storing and comparing functions
 * take account, species and title from the shared record, so it must be loaded, and its title set,
 * before they run.
 */
#include "finance/receivables/slips/U_HomologacaoBoleto.h"

#include <QRandomGenerator>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Arquivos.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"

// The presence of a row for this species and account is the whole answer. conta is only text for
// the message, while contaCorrente is what the query matches. A refusal stays silent unless avisa
// is exactly 1, so a caller can ask without opening a box.
bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie,
                      const QVariant& contaCorrente) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("SELECT VERSAO_PATCH, NVL(HOMOLOGADO, 0) HOMOLOGADO, CHAVE_BOLETO\n"
                       "  FROM VELDA_FIN.HOMOLOGACAO_BOLETO\n"
                       " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
                       "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    // An invalid variant is looked up as 0, so the query runs with both parameters set even when
    // the caller has no species or account.
    Q.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        ->SetAsFloat(rtl::VarToFloat(especie.isValid() ? especie : QVariant(0)));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetAsFloat(rtl::VarToFloat(contaCorrente.isValid() ? contaCorrente : QVariant(0)));
    Q.Open();
    // The row's flag does not decide here: an uncertified row still prints, in the service's test
    // environment.
    if (!Q.IsEmpty()) return true;
    if (avisa == 1) {
        // Rounded and padded to five digits for the message: species 7 shows as 00007, an absent
        // one as 00000.
        const QString especieTexto =
            QString::number(especie.isValid() ? qRound64(rtl::VarToFloat(especie)) : 0)
                .rightJustified(5, u'0');
        const QString texto = SubstituiTexto(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
                QStringLiteral(", espécie de cobrança ") + especieTexto + QStringLiteral(" #VERSAO_SISTEMA") +
                QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o "
                               "administrador do sistema!"),
            QStringLiteral("#VERSAO_SISTEMA"), QString());
        ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    }
    return false;
}

namespace {

// Throws rather than return an empty key. Embaralha depends on that, since its key cycle needs at
// least one character. Changing the configured value makes the keys already stored decode to
// different text.
QString ChaveInstalacao() {
    const QString chave = LeConfiguracaoInstalacao("CORVANA_BOLETO_CHAVE_EMBARALHA", QStringLiteral("Boleto"),
                                                   QStringLiteral("ChaveEmbaralha"));
    if (chave.isEmpty())
        throw rtl::Exception(
            QStringLiteral("Chave de embaralhamento dos boletos não configurada: "
                           "CORVANA_BOLETO_CHAVE_EMBARALHA ([Boleto] ChaveEmbaralha "
                           "do corvana.ini)."));
    return chave;
}

// The size test matters besides the conversion: a single digit converts without error, and it is
// what remains at the end of a text whose last pair was cut.
int Hexa(const QString& par) {
    bool ok = false;
    const int valor = par.toInt(&ok, 16);
    if (!ok || par.size() != 2)
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(par));
    return valor;
}

// The padding keeps every byte at two digits, because the decoder cuts the text at fixed
// positions: 10 gives 0A, not A.
QString Par(int valor) {
    return QString::number(valor, 16).toUpper().rightJustified(2, u'0');
}

// Installed into the core when the library loads, so PodeImprimirBoleto asks this gate too.
const bool gateInstalado = [] {
    BoletoHomologadoGate = BoletoHomologado;
    return true;
}();

}  // namespace

// A chained scramble: each character code is added to the previous scrambled byte modulo 255, then
// XORed with the next key character. The first pair is the random starting byte, written in clear
// so that decoding can begin from it. The same text therefore gives a different result on each
// call, and two scrambled texts can't be compared without decoding them first.
QString Embaralha(const QString& modo, const QString& texto, const QString& chave) {
    if (modo != QLatin1String("E") && modo != QLatin1String("D")) return {};
    const QString k = chave + ChaveInstalacao();
    const int l = int(k.size());
    int p = 0;
    auto avanca = [&] {
        // p counts from 1 and goes back to 1 after the last key character, so a three-character
        // key is used in the order 1, 2, 3, 1. Both modes take one key character per text
        // character, which keeps them in step.
        p = p < l ? p + 1 : 1;
        return int(k.at(p - 1).unicode());
    };
    QString resultado;
    if (modo == QLatin1String("E")) {
        // After a byte 255 the codes 0 and 255 both scramble to 0 and would read back as 0: such a
        // draw is thrown away and the text scrambled again from another random offset, so that
        // every code from 1 to 255 reads back unchanged (and 0 as 255). The stored form is the same.
        for (int tentativa = 0; tentativa < 64; ++tentativa) {
            // Each attempt starts again at the first key character, as the decoder does; going on
            // from the previous attempt's position would give a text that can't be read back.
            p = 0;
            bool ambiguo = false;
            int r = int(QRandomGenerator::global()->bounded(256));
            resultado = Par(r);
            for (const QChar c : texto) {
                const int codigo = int(c.unicode());
                if (r == 255 && (codigo == 0 || codigo == 255)) ambiguo = true;
                // With r = 10, code 65 and key character 49: 75 % 255 is 75, and 75 XOR 49 is 122,
                // written as 7A. The next character is then added to 122.
                int t = (r + codigo) % 255;
                t ^= avanca();
                resultado += Par(t);
                r = t;
            }
            if (!ambiguo) break;
        }
        return resultado;
    }
    // Scrambled text holds the starting pair and at least the beginning of a second one, so
    // anything shorter than three digits is refused before the first pair is read.
    if (texto.size() < 3)
        throw rtl::EConvertError(QStringLiteral("'%1' não é um texto embaralhado válido").arg(texto));
    int r = Hexa(texto.left(2));
    for (qsizetype i = 2; i < texto.size(); i += 2) {
        const int c = Hexa(texto.mid(i, 2));
        int d = c ^ avanca();
        // Undoes the modulo. A sum that did not wrap is larger than r, as 75 with r = 10 gives 65.
        // One that wrapped is not: r = 200 and code 65 were stored as 10, and 10 + 255 - 200 gives
        // 65 again.
        d = d <= r ? d + 255 - r : d - r;
        resultado += QChar(d);
        // The chain runs on the scrambled byte as read, not on the decoded character, matching
        // what the encoder carried forward.
        r = c;
    }
    return resultado;
}

// ---- Slip-configuration change control ---------------------------------------------------------------

namespace {

// The first 41 values of the key. Position is the only link between a value, its label in
// CamposChaveHomologacao and the keys already stored, so inserting, removing or reordering a
// column here shifts every later comparison.
const char* const kColunasChave[] = {
    "NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT", "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO",
    "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO", "CARTEIRA",
    "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "ENDERECO_CEDENTE",
    "IMPRIME_SACADOR_AVALISTA", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
    "ACEITE_COBRANCA", "CODIGO_CEDENTE_FORMATADO", "CODIGO_CEDENTE", "DIGITO_CEDENTE", "CODIGO_EMPRESA_BANCO",
    "IDENTIFICACAO_EMPRESA_COBRANCA", "SEQ_CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT",
    "DIGITO_CONTA_CORRENTE_DEFAULT", "TIPO_CONTA", "MULTA", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA",
    "TIPO_COBRANCA_CARTEIRA", "CIP", "BOLETO_RESPONSABILIDADE", "DIAS_PROTESTO", "CODIGO_CONVENIO_PAGAMENTO",
    "LINHA_DIGITAVEL_RECIB_PAGADOR", "OPERACAO_DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL",
    "NOME_BENEFICIARIO"};

// Gives empty text for a closed or empty query, a missing column and a null alike, so the key
// keeps its number of values and these cases compare as equal.
QString TextoCampo(data::Query& q, const char* coluna) {
    if (!q.Active() || q.IsEmpty()) return {};
    data::Field* f = q.FindField(QLatin1String(coluna));
    if (!f || f->IsNull()) return {};
    const QVariant v = f->Value();
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 gives 0.3, and
    // 1500.00 gives 1500. Stored keys hold this form, so another format would show up as a
    // difference in unchanged settings.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return f->AsString();
}

// One record for the whole process, created on first use. Functions that take no record as a
// parameter work on this one.
THomologacaoBoleto& Registro() {
    static THomologacaoBoleto registro;
    return registro;
}

}  // namespace

THomologacaoBoleto& HomologacaoBoleto() {
    return Registro();
}

// One label for each of the 58 key values, in the order MontaChaveHomologacao joins them.
// ComparaCamposChave picks a label by index, so a label out of place would name the wrong field in
// a divergence.
const QStringList& CamposChaveHomologacao() {
    static const QStringList campos{
        QStringLiteral("Número Documento"), QStringLiteral("Impressão Vencimento"), QStringLiteral("Complemento Cedente"),
        QStringLiteral("Valor Mínimo Boleto"), QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"),
        QStringLiteral("Taxa Adicional"), QStringLiteral("Mora Diária"), QStringLiteral("Local Pagamento"),
        QStringLiteral("Carteira"), QStringLiteral("Carteira Boleto"), QStringLiteral("Espécie Boleto"),
        QStringLiteral("Nome Cedente"), QStringLiteral("Imprime Endereço Cedente"), QStringLiteral("Endereço Cedente"),
        QStringLiteral("Imprime Sacador Avalista"), QStringLiteral("Uso Banco"), QStringLiteral("Imprime Dígito Verificador"),
        QStringLiteral("Seguir Regra Padrão para o Nosso Número"), QStringLiteral("Aceite"),
        QStringLiteral("Código Cedente Formatado"), QStringLiteral("Código Cedente"), QStringLiteral("Dígito Cedente"),
        QStringLiteral("Código Empresa Banco"), QStringLiteral("Identificação Empresa"),
        QStringLiteral("Sequencial Conta Corrente Default"), QStringLiteral("Conta Corrente Default"),
        QStringLiteral("Dígito Conta Corrente Default"), QStringLiteral("Tipo Conta"), QStringLiteral("Multa"),
        QStringLiteral("Tipo Identificador Boleto"), QStringLiteral("Cobrança Registrada"), QStringLiteral("Tipo Cobrança"),
        QStringLiteral("CIP"), QStringLiteral("Responsabilidade Boleto"), QStringLiteral("Dias Protesto"),
        QStringLiteral("Convênio Pagamento"), QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
        QStringLiteral("Operação DAYCOVAL"), QStringLiteral("Código Cedente DAYCOVAL"), QStringLiteral("Dígito Cedente DAYCOVAL"),
        QStringLiteral("Nome Beneficiário"), QStringLiteral("Imprime Comprovante Entrega"), QStringLiteral("Observação"),
        QStringLiteral("Posto Agência"), QStringLiteral("Conta Correspondente"), QStringLiteral("Banco Correspondente"),
        QStringLiteral("Agencia Default"), QStringLiteral("Dígito Agência Default"), QStringLiteral("Agência Correspondente"),
        QStringLiteral("Dígito Agência Correspondente"), QStringLiteral("Conta Correspondente"),
        QStringLiteral("Dígito Conta Correspondente"), QStringLiteral("Desconto Abatimento Boleto"),
        QStringLiteral("Início Faixa"), QStringLiteral("Fim Faixa"), QStringLiteral("Prefixo/Código Convenio"),
        QStringLiteral("Quantidade para Aviso"), QStringLiteral("Exibir Aviso de Término da Faixa")};
    return campos;
}

// Joins 41 slip columns, 5 values of mixed origin, 6 agency values and 6 closing ones, 58 in all.
// Even when all of them are empty the separators remain, so the result is never empty;
// ControlaHomologacaoBoleto uses an empty key to mean that none was built.
QString MontaChaveHomologacao(data::Query& boleto, data::Query& parametrosFinanceiro, data::Query& parametros,
                              const QString& dadosAgencia, const QString& postoAgencia, const QString& observacao) {
    QStringList v;
    for (const char* coluna : kColunasChave) v << TextoCampo(boleto, coluna);
    v << TextoCampo(parametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") << observacao << postoAgencia
      << TextoCampo(boleto, "SEQ_CONTA_CORRESPONDENTE") << TextoCampo(boleto, "BANCO_CORRESPONDENTE");
    // The six agency values come already joined.
    QStringList agencia = dadosAgencia.split(QLatin1Char('|'));
    while (agencia.size() < 6) agencia << QString();
    // Exactly six agency values go in, whatever arrived: "A|B" becomes A, B and four empty values.
    // Without the padding and the cut, the values after them would move to other positions.
    v << agencia.mid(0, 6);
    v << TextoCampo(parametros, "DESCONTO_ABATIMENTO_BOLETO") << TextoCampo(boleto, "NOSSO_NUMERO_INI")
      << TextoCampo(boleto, "NOSSO_NUMERO_FIM") << TextoCampo(boleto, "PREFIXO_BOLETO")
      << TextoCampo(boleto, "QUANTIDADE_RESTA_MSG") << TextoCampo(boleto, "FLAG_MENSAGEM");
    return v.join(QLatin1Char('|'));
}

void LimpaHomologacaoBoleto() {
    Registro() = THomologacaoBoleto{};
}

// There is no WHERE clause, so the divergences of all accounts and species are removed, not just
// those of the slip about to be checked.
void LimpaDivergenciasHomologacao() {
    data::Query q(&Data_Base(), QStringLiteral("Q_LimpaDivergencias"));
    q.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    q.ExecSQL();
}

bool ExistemDivergenciasHomologacao() {
    data::Query q(&Data_Base(), QStringLiteral("Q_ExistemDivergencias"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

// Clears the record first, so when no row is found Id_homologacao_boleto stays 0, which
// ControlaHomologacaoBoleto reads as nothing to control. The clearing also wipes the title, which
// therefore has to be set after this call.
void LeHomologacaoBoleto(THomologacaoBoleto& registro, double conta, double especie) {
    registro = THomologacaoBoleto{};
    data::Query q(&Data_Base(), QStringLiteral("Q_HomologacaoBoleto"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(ID_HOMOLOGACAO_BOLETO, -1) ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO,\n"
        "       USUARIO_CHAVE_BOLETO, VERSAO_CHAVE_BOLETO\n"
        "  FROM VELDA_FIN.HOMOLOGACAO_BOLETO\n"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(especie);
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(conta);
    q.Open();
    if (q.IsEmpty()) return;
    // A row without its own key number is still a row: -1 stands for it.
    registro.Id_homologacao_boleto = q.FieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO"))->AsFloat();
    // A null flag is kept apart from "0" as an invalid variant, because GravaChaveHomologacao
    // writes 0 to the row only when the flag was null.
    registro.Homologado = q.FieldByName(QStringLiteral("HOMOLOGADO"))->IsNull()
                              ? QVariant()
                              : QVariant(q.FieldByName(QStringLiteral("HOMOLOGADO"))->AsString());
    registro.Chave_boleto = q.FieldByName(QStringLiteral("CHAVE_BOLETO"))->AsString();
    registro.Data_chave_boleto = q.FieldByName(QStringLiteral("DATA_CHAVE_BOLETO"))->AsString();
    registro.Usuario_chave_boleto = q.FieldByName(QStringLiteral("USUARIO_CHAVE_BOLETO"))->AsString();
    registro.Versao_chave_boleto = q.FieldByName(QStringLiteral("VERSAO_CHAVE_BOLETO"))->AsString();
    registro.Id_especie_cobranca = especie;
    registro.sequencial_conta_corrente = conta;
}

// Account, species and title come from the shared record; called while it is empty, this would
// write the row with zeros for all three.
void InsereDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo) {
    const THomologacaoBoleto& r = Registro();
    data::Query q(&Data_Base(), QStringLiteral("Q_InsereDivergencia"));
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,\n"
        "       SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)\n"
        "VALUES (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO)"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(r.sequencial_conta_corrente);
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(r.Id_especie_cobranca);
    q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(r.Sequencial_titulo_receber);
    q.ParamByName(QStringLiteral("CAMPO"))->SetAsString(campo);
    q.ParamByName(QStringLiteral("ANTIGO"))->SetAsString(valorAntigo);
    q.ParamByName(QStringLiteral("NOVO"))->SetAsString(valorNovo);
    q.ExecSQL();
}

// Compares by position, which makes sense only between lists of equal length. With different
// lengths one row about the count is written and no field is compared, since a single extra value
// would make all later ones look changed.
void ComparaCamposChave(const QStringList& gravados, const QStringList& atuais) {
    if (gravados.size() != atuais.size()) {
        // Both counts are written as the list size less one: lists of 58 and 57 entries are
        // recorded as 57 and 56.
        InsereDivergenciaHomologacao(QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                                     QString::number(gravados.size() - 1), QString::number(atuais.size() - 1));
        // The divergence is the run's report's: stored before the box waits for the user, so that no
        // other session's save waits meanwhile (a caller's open transaction keeps it instead).
        Data_Base().CommitAtOnce();
        ui::MessageBox(QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
                       QStringLiteral(".:: Erro ::."), ui::MB_ICONWARNING);
        return;
    }
    const QStringList& campos = CamposChaveHomologacao();
    // The equal sizes checked above keep gravados[i] in range. A value beyond the last label is
    // named by its position counted from 1, so index 58 is recorded as 59.
    for (int i = 0; i < atuais.size(); ++i)
        if (gravados[i] != atuais[i])
            InsereDivergenciaHomologacao(i < campos.size() ? campos[i] : QString::number(i + 1), gravados[i], atuais[i]);
}

// Compares in clear text, because the random start makes every scrambling of the same key
// different. The stored key must have been scrambled under the same installation key; text that is
// not valid hexadecimal pairs makes Embaralha throw, and that reaches the caller.
void ConfereChaveHomologacao(const QString& chaveAtual) {
    const THomologacaoBoleto& r = Registro();
    const QString gravada = r.Chave_boleto.isEmpty() ? QString() : Embaralha(QStringLiteral("D"), r.Chave_boleto);
    const QStringList gravados = DivideTexto(gravada, QStringLiteral("|"));
    const QStringList atuais = DivideTexto(chaveAtual, QStringLiteral("|"));
    // Only version 1 keys have a known field layout, so for another version no divergence is
    // recorded.
    if (r.Versao_chave_boleto == QLatin1String("1")) ComparaCamposChave(gravados, atuais);
}

// Overwrites the key of the row named by the shared record and adds a history row. It doesn't
// commit; the caller does that once both statements have run.
void GravaChaveHomologacao(const QString& chaveEmbaralhada) {
    const THomologacaoBoleto& r = Registro();
    // Read once, so that the key's date and its history row carry the same server time.
    const QDateTime agora = DataHoraServidor();
    const QString usuario = UsuarioAtual();
    bool ok = false;
    // A version that is not a number is stored as 1, the layout MontaChaveHomologacao builds.
    int versao = r.Versao_chave_boleto.toInt(&ok);
    if (!ok) versao = 1;
    data::Query u(&Data_Base(), QStringLiteral("Q_GravaChave"));
    // Rows kept by hand may lack their key number; the species and account name the row as well.
    u.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :CHAVE,\n"
        "       HOMOLOGADO = CASE WHEN :HOMOLOGADO_NULO = 1 THEN 0 ELSE HOMOLOGADO END,\n"
        "       DATA_CHAVE_BOLETO = :DATA, USUARIO_CHAVE_BOLETO = :USUARIO, VERSAO_CHAVE_BOLETO = :VERSAO\n"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    u.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chaveEmbaralhada);
    // A null flag becomes 0 and an existing value is left alone, so storing a key never marks a
    // row as homologated.
    u.ParamByName(QStringLiteral("HOMOLOGADO_NULO"))->SetAsInteger(!r.Homologado.isValid() || r.Homologado.isNull() ? 1 : 0);
    u.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(agora);
    u.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    u.ParamByName(QStringLiteral("VERSAO"))->SetAsInteger(versao);
    u.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(r.Id_especie_cobranca);
    u.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(r.sequencial_conta_corrente);
    u.ExecSQL();
    data::Query h(&Data_Base(), QStringLiteral("Q_HistoricoHomologacao"));
    h.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE,\n"
        "       ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA)\n"
        "VALUES (VELDA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO, :USUARIO, :DATA)"));
    h.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(r.sequencial_conta_corrente);
    h.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(r.Id_especie_cobranca);
    h.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(r.Sequencial_titulo_receber);
    h.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    h.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(agora);
    h.ExecSQL();
}

// Works on the generator's current slip row, so the generator's queries and agency values must be
// loaded beforehand. Without a slip row it leaves before touching the divergence table, and
// without a homologation row it neither stores nor compares.
void ControlaHomologacaoBoleto(TF_eDocImpressaoBoleto& gerador) {
    // The destructor empties the shared record on every way out, including the early returns and
    // an exception from a query or the scramble, so no slip is checked against the record of the
    // one before.
    struct Limpa {
        ~Limpa() { LimpaHomologacaoBoleto(); }
    } limpa;
    data::Query& q = gerador.Q_Impressao_Boleto_Laser;
    // 1.
    if (!q.Active() || q.IsEmpty()) {
        LimpaHomologacaoBoleto();
        return;
    }
    // 2.
    LimpaDivergenciasHomologacao();
    LimpaHomologacaoBoleto();
    // 3.
    data::Field* correspondente = q.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    // The correspondent account wins when it is filled and not zero; with null or 0 the slip's
    // default account is used. The choice decides which homologation row is read and later
    // updated.
    const double conta = !correspondente->IsNull() && correspondente->AsFloat() != 0
                             ? correspondente->AsFloat()
                             : q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsFloat();
    const double especie = q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    THomologacaoBoleto& r = Registro();
    LeHomologacaoBoleto(r, conta, especie);
    // 4.
    if (r.Id_homologacao_boleto == 0) return;
    // 5.
    r.Sequencial_titulo_receber = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    // A row whose key was never stored has no version, or 0, and is treated as version 1 so that a
    // key is built for it below.
    if (r.Versao_chave_boleto.isEmpty() || r.Versao_chave_boleto == QLatin1String("0"))
        r.Versao_chave_boleto = QStringLiteral("1");
    // 6.
    QString chave, embaralhada;
    // For any other version chave stays empty and is not scrambled.
    if (r.Versao_chave_boleto == QLatin1String("1"))
        chave = MontaChaveHomologacao(q, gerador.Q_ParametrosFinanceiro, gerador.Q_Parametros,
                                      gerador.V_DadosAgenciaBoleto, gerador.V_PostoAgencia, gerador.V_ObservacaoBoleto);
    if (!chave.isEmpty()) embaralhada = Embaralha(QStringLiteral("E"), chave);
    // 7.
    const QString homologado = r.Homologado.isValid() && !r.Homologado.isNull() ? r.Homologado.toString() : QString();
    // Null, empty and "0" all mean still under homologation: the key is stored again on each such
    // slip, replacing the previous one. Any other value, such as "1", freezes the stored key, and
    // the slip is only compared with it.
    if (homologado != QLatin1String("0") && !homologado.isEmpty()) {
        ConfereChaveHomologacao(chave);
    } else {
        GravaChaveHomologacao(embaralhada);
        // The key and its history row are stored at once (the automatic commit the slip's own rows have),
        // before the warning waits for the user.
        Data_Base().CommitAtOnce();
        ui::MessageBox(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_ICONWARNING);
    }
}
