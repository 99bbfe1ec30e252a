#pragma once
// Cargo-insurance endorsement of one CT-e at the insurer's ATM web service: the CT-e's XML (or its
// cancellation's) and the insurer's credentials read from the database, the averbaCTe call, and the
// insurer's reply read into TXMLAverbacao. Writes nothing; the e-Doc manager logs and stores the result.

#include <QString>

enum TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario;
    QString senha;
    QString codAtm;
    QString xmlCte;
    QString xmlCteCancel;
    int retorno = -1;
};

struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = trNaoPossuiSeguradora;
};

// The service's address: the installation setting [ATM] Url (CORVANA_ATM_URL first).
QString EnderecoServicoAverbacao();
// Read time-out of the call; tests lower it.
extern int TempoLimiteAverbacaoMs;

TEnvioAverbacao CarregaDadosAverbacao(double id_cte);
// pCancelamento: 0 endorses the CT-e, 1 its cancellation. Transport, SOAP and XML failures raise.
TXMLAverbacao EnviaAverbacaoCTe(int pCancelamento, double id_cte);
TXMLAverbacao LeRetornoAverbacao(const QString& retorno);
