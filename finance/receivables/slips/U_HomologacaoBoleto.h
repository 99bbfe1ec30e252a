#pragma once
// Whether the slips of a collection species on an account are certified for printing (every slip
// printing path asks first), and the keyed scramble of the certified configuration keys.

#include <QString>
#include <QVariant>

// True when VELDA_FIN.HOMOLOGACAO_BOLETO has a row for the species and account; with the warn flag 1
// a refusal is told to the user (".:: Advertência ::."). Installed as the core's BoletoHomologadoGate
// when the library loads.
bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie,
                      const QVariant& contaCorrente);

// "E" scrambles the text into pairs of hexadecimal digits, "D" turns them back; any other mode gives
// the empty text. The key is the caller's text followed by the installation's key
// ([Boleto] ChaveEmbaralha, CORVANA_BOLETO_CHAVE_EMBARALHA), one value wherever keys are read back.
QString Embaralha(const QString& modo, const QString& texto, const QString& chave = QString());

class TF_eDocImpressaoBoleto;
namespace data {
class Query;
}

// The record of the homologation row being checked; empty between checks.
struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    QVariant Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto, Usuario_chave_boleto, Versao_chave_boleto, Descricao_conta;
    double Sequencial_titulo_receber = 0, Id_especie_cobranca = 0, sequencial_conta_corrente = 0;
};

// The slip-configuration change control of the generator's current slip row: while the account and
// species are under homologation it stores the scrambled key (with a history row) and warns; once
// homologated it records every field that differs from the stored key.
void ControlaHomologacaoBoleto(TF_eDocImpressaoBoleto& gerador);
bool ExistemDivergenciasHomologacao();
// The 58 values of the configuration key (version 1), joined with "|".
QString MontaChaveHomologacao(data::Query& boleto, data::Query& parametrosFinanceiro, data::Query& parametros,
                              const QString& dadosAgencia, const QString& postoAgencia, const QString& observacao);
// The labels of the key's fields, in key order.
const QStringList& CamposChaveHomologacao();
void LeHomologacaoBoleto(THomologacaoBoleto& registro, double conta, double especie);
void ConfereChaveHomologacao(const QString& chaveAtual);
void GravaChaveHomologacao(const QString& chaveEmbaralhada);
void ComparaCamposChave(const QStringList& gravados, const QStringList& atuais);
void InsereDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo);
void LimpaHomologacaoBoleto();
void LimpaDivergenciasHomologacao();
THomologacaoBoleto& HomologacaoBoleto();
