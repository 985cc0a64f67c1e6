<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>खोज साफ़ करें</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>संपर्क</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>संपर्क विकल्प</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>फ़ाइल %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>संदेश</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>संदेश भेजें</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>पहुँचा</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>नहीं भेजा गया</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>पढ़ा गया</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>भेजा जा रहा है</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>भेजा गया</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 अपठित</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>आप</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>खाता</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>जोड़ें</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>उपनाम</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>सभी फ़ाइलें</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>सभी समर्थित छवि प्रारूप</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>अभी स्थान आरक्षित करें</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>फ़ाइल संलग्न करें</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>वापस</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>सरल एन्क्रिप्शन</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant का एक उत्पाद</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter से संदेश भेजें</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>बंद करें</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>साइन आउट</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>पुष्टि</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>कनेक्शन अस्वीकृत या प्रतीक्षा समय समाप्त। अपना इंटरनेट कनेक्शन जाँचें और फिर से प्रयास करें</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>नया संपर्क सफलतापूर्वक बनाया गया!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>संपर्क सफलतापूर्वक हटाया गया</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>संपर्क</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>बनाएँ</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>DNA बनाएँ</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>DNA फ़ाइल नहीं बनाई जा सकी</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>एक ही फ़ाइल बनाएँ</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>वर्चुअल यूनिट बनाएँ</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>एकल फ़ाइल बनाई जा रही है</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>वर्चुअल यूनिट बनाई जा रही है</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>डीकंप्रेस हो रहा है</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>डिक्रिप्ट</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>फ़ाइल को डिक्रिप्ट नहीं किया जा सकता। सामग्री अपठनीय है या DNA गलत है</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>डिक्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>हटाएँ</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>बातचीत हटाएँ</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>वर्तमान बातचीत हटाएँ?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>क्या आप हटाना चाहते हैं: </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>दोहरा एन्क्रिप्शन</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>डाउनलोड हो रहा है</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>डायनामिक संग्रहण (अनुशंसित)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>ईमेल</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>यह मान्य ई-मेल पता नहीं है</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>एन्क्रिप्ट</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>फ़ाइल का स्वामी</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>एन्क्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>वर्चुअल यूनिट नहीं बनाई जा सकी। स्थान और खाली जगह जाँचें।</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>यदि आप एन्क्रिप्ट की गई फ़ाइलें किसी अन्य फ़ोल्डर में सहेजना चाहते हैं, तो उसे चुनना होगा</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>गलत या असमर्थित फ़ाइल प्रारूप</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>चुनी गई छवि चुनी गई फ़ाइल रखने के लिए बहुत छोटी है। कोई बड़ी छवि चुनें।</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>कोड भेजने में त्रुटि। अपना ईमेल और इंटरनेट कनेक्शन जाँचें</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>छोटा आकार चुनें</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>यूनिट का आकार डिस्क में उपलब्ध स्थान से अधिक हो जाएगा।</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>जिस उपयोगकर्ता को आप जोड़ना चाहते हैं, वह पहले से मौजूद है</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>कोड 5 मिनट के लिए मान्य है। कृपया कोड फिर से मँगाएँ</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>निकालें</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>निकाला जा रहा है</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>आपने निकाली जाने वाली फ़ाइल का नाम तय नहीं किया है।</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>फ़ाइलों का गंतव्य</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>चुनें कि गंतव्य फ़ाइलें कैसे सहेजी जाएँगी</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>फ़ाइल सूची</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>फ़ाइल "%1" डिक्रिप्ट नहीं की जा सकी: इसकी सामग्री क्षतिग्रस्त है या यह एन्क्रिप्ट की गई फ़ाइल नहीं है।</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>फ़ाइल "%1" डिक्रिप्ट नहीं की जा सकी: इसे ऐसी कुंजी से एन्क्रिप्ट किया गया था जो अब आपके और इस संपर्क के बीच साझा नहीं है (उदाहरण के लिए, संपर्क को हटाकर फिर से जोड़ने से पहले की कुंजी)। संपर्क से इसे फिर से भेजने के लिए कहें।</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>फ़ाइल "%1" नहीं भेजी गई: इसका नाम संपर्क तक ज्यों का त्यों नहीं पहुँचेगा (इसमें कोई नियंत्रण या फ़ॉर्मेट वर्ण है, या यह कार्य फ़ाइलों के लिए आरक्षित नाम है)। इसका नाम बदलें और इसे फिर से भेजें।</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>फ़ाइल "%1" नहीं भेजी गई: %2 अब आपसे जुड़ा नहीं है।</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>फ़ाइल पढ़ने में त्रुटि। अमान्य या क्षतिग्रस्त फ़ाइल।</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>फ़ाइल "%1" फ़ोल्डर %2 में सहेजी गई</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>छिपाने वाली फ़ाइल</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>निकाली जाने वाली फ़ाइल</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>यह फ़ाइल भेजने के लिए बहुत बड़ी है। भेजी जा सकने वाली सबसे बड़ी फ़ाइल %1 की है।</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>संपर्क खोजें</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>समाप्त करें</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>हो गया</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>इस बातचीत के संदेश एंड-टू-एंड एन्क्रिप्टेड हैं।</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>सामान्य</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>निर्देशिका ट्री बनाई जा रही है</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>जीबी</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>वापस</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>छिपाएँ</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant के बारे में</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>संपर्क जोड़ें</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>पूरे चयन को एक एन्क्रिप्टेड फ़ाइल में पैक करें</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>फ़ाइलें डिक्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>संपर्क हटाएँ</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>यह संपर्क उपलब्ध नहीं है</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>यूनिट का आकार परिवर्तनशील है और फ़ाइलों के लिए स्थान आरक्षित नहीं होता</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>फ़ाइलें और फ़ोल्डर एन्क्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>वर्चुअल ड्राइव में फ़ाइलें जोड़ी जा रही हैं ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>कार्रवाई के बाद मूल फ़ाइलें रखें</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>इस संपर्क ने अभी तक आपका अनुरोध स्वीकार नहीं किया है</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>एन्क्रिप्टेड फ़ाइल मूल फ़ाइल का स्थान और नाम ले लेती है</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>लॉग इन हो रहा है...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>यूनिट का आकार निश्चित है और इसे बनाते समय आरक्षित किया जा सकता है</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>केवल मेरे लिए एन्क्रिप्ट करें। फ़ाइलें केवल इसी उपयोगकर्ता द्वारा डिक्रिप्ट की जा सकेंगी।</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>स्वतंत्र DNA से एन्क्रिप्ट करें। जिन लोगों को आप फ़ाइलों तक पहुँच देना चाहते हैं, उन्हें DNA स्वयं दे सकते हैं।</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>चित्र</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>मौजूदा यूनिट आयात करें</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>उपयोगकर्ता नाम मौजूद नहीं है</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>अमान्य कोड</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>DNA फ़ाइल पढ़ी नहीं जा सकी। अपठनीय प्रारूप या क्षतिग्रस्त फ़ाइल</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>फ़ाइल का नाम मान्य नहीं है।</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>चित्र पढ़ा नहीं जा सका। कोई दूसरा चित्र चुनें।</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>उपयोगकर्ता नाम या पासवर्ड अमान्य है।</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>निमंत्रण भेजा गया</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>आमंत्रित करें</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>किसी ऐसे मित्र को आमंत्रित करें जो Velmorant पर नहीं है</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>मित्र को आमंत्रित करें</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… और %1 अन्य</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>ये फ़ाइलें पढ़ते समय बदल गईं। इन्हें जैसी हैं वैसी ही रखा गया, और इनके आउटपुट नहीं रखे गए:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>ये फ़ाइलें अपनी बारी आने पर मौजूद नहीं थीं या पढ़ी नहीं जा सकीं:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>ये प्रविष्टियाँ छोड़ दी गईं:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>लिखे गए आउटपुट: %1, अपनी मूल फ़ाइलों के पास।</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>लिखे गए आउटपुट: %1, %2 में</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>फ़ोल्डर, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>एक लिंक जो कहीं नहीं ले जाता</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>एक लिंक जो ऊपर के किसी फ़ोल्डर पर वापस ले जाता है</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>पथ बहुत लंबा है</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>डिस्क पर जगह नहीं बची</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>नहीं मिला</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>सामान्य फ़ाइल नहीं है</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>अनुमति नहीं है</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>एक पाइप</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>केवल पढ़ने योग्य</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>एक सॉकेट</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>आउटपुट जिन्हें अगला खाली नाम दिया गया क्योंकि उस नाम की फ़ाइल पहले से थी: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>%1 पर रुका: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>मूल फ़ाइलें रखें</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>स्रोत फ़ोल्डर संरचना बनाए रखें</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>खाते की कुंजियाँ नहीं बन सकीं। कुछ भी पंजीकृत नहीं हुआ; कृपया फिर से प्रयास करें।</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>पासवर्ड की मज़बूती: अच्छी</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>पासवर्ड की मज़बूती: अस्वीकार्य</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>पासवर्ड की मज़बूती: कम</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>पासवर्ड की मज़बूती: औसत</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>पासवर्ड की मज़बूती: उच्च</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>पासवर्ड की मज़बूती: बहुत कम</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Velmorant वर्चुअल यूनिट</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>भाषा</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>भाषा बदलें</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>चुनी गई भाषा:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>भाषा चयन</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>जो लिंक कहीं नहीं ले जाते, उन्हें छोड़ दिया गया:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>लोड हो रहा है...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>स्थान</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>प्रवेश करें</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>DNA खोजें</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>एमबी</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>संदेश लिखें</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>अभी नहीं भेजा गया: इस संपर्क की कुंजी नहीं है या मान्य नहीं है। कुंजी मान्य होते ही संदेश भेज दिया जाएगा।</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>नहीं भेजा गया: यह संपर्क अब आपसे जुड़ा नहीं है। यदि वे आपको फिर से जोड़ते हैं तो संदेश भेज दिया जाएगा।</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>यह संदेश भेजने के लिए बहुत लंबा है। इसे अधिकतम %1 वर्णों तक छोटा करें।</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>यह संदेश डिक्रिप्ट नहीं किया जा सका।</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>कुछ भी एन्क्रिप्ट नहीं हुआ: ये नाम एन्क्रिप्ट की गई फ़ाइल से ज्यों के त्यों वापस नहीं आएँगे। इनका नाम बदलें और फिर से शुरू करें:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>नया संदेश, भेजने वाले:</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>नया नाम</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>यह नई वर्चुअल यूनिट बनाने का सहायक है। यह पूरी प्रक्रिया में आपका मार्गदर्शन करेगा। वर्चुअल ड्राइव एक एन्क्रिप्टेड भौतिक फ़ाइल है, जो फ़ाइलों और फ़ोल्डरों के लिए कंटेनर का काम कर सकती है।</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>नई वर्चुअल यूनिट बनाएँ</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>अगला</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>अभी तक खाता नहीं है? पंजीकरण करें!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>इस कंप्यूटर पर कोई कैमरा नहीं मिला।</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>बिना एन्क्रिप्शन (अनुशंसित नहीं)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>कोई फ़ाइल नहीं चुनी गई है</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>कोई सूचना नहीं</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>यह संपर्क मान्य नहीं है।</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>कोई वर्चुअल यूनिट खुली नहीं है</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>ये आइटम एक पैक की गई फ़ाइल के बाद हैं और डिक्रिप्ट नहीं हुए:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>नहीं मिला</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>सूचनाएँ</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>दर्ज किए गए उपयोगकर्ता को पहले 'ऑनलाइन' लॉग इन करना चाहिए था।</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>सेवा से संपर्क नहीं हो पा रहा है: आप ऑफ़लाइन काम कर रहे हैं। संदेश और संपर्क तब तक अपडेट नहीं होंगे जब तक आप फिर से ऑनलाइन लॉग इन नहीं करते।</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>खोलें</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>DNA खोलें</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>इसे खोला नहीं जा सका: डेस्कटॉप लॉन्चर (xdg-open) मौजूद नहीं है या विफल रहा। xdg-utils इंस्टॉल करें, या इसे स्वयं खोलें:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>फ़ाइल खोलें...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>फ़ाइलें खोलें</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>फ़ोल्डर खोलें</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>कार्रवाई रद्द की गई</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>चयनित विभाजन</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>विभाजन का आकार</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>पासवर्ड में कम से कम 8 अक्षर होने चाहिए</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>पासवर्ड मेल नहीं खाते</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>पिछला</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>शेष स्थान</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>नाम बदलें</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>पासवर्ड दोबारा लिखें</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>मूल फ़ाइलें बदलें</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>यह विकल्प एन्क्रिप्ट करने के बाद फ़ाइलों को स्थायी रूप से हटा देगा। सावधानी से उपयोग करें।</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>फिर से लें</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>इस रूप में सहेजें...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>DNA सहेजें...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>फ़ाइल उस फ़ोल्डर में सहेजी नहीं जा सकी।</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>उसी फ़ोल्डर में सहेजें</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>नई वर्चुअल ड्राइव इस रूप में सहेजें ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>फ़ाइल चुनें</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>ब्राउज़ करें...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>छवि चुनें</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>छवि:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>अलग-अलग चुनें</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>फ़ाइल नहीं भेजी जा सकी।</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>भेजा जा रहा है</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>सत्यापन कोड भेजा जा रहा है</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>%1 पर सेवा से संपर्क नहीं हो सका।</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>मेरा नाम</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>नाम में कम से कम 5 अक्षर होने चाहिए</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>प्रोफ़ाइल देखें</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>आकार</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>आकार की इकाई</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>ये आइटम पढ़े नहीं जा सके और छोड़ दिए गए:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>विशिष्ट फ़ोल्डर</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>स्वतंत्र DNA</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>प्रोग्राम शुरू नहीं हो सकता: इस फ़ोल्डर में लिखा नहीं जा सकता (यह केवल-पढ़ने योग्य है या लिखने की अनुमति नहीं है):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>निश्चित क्षमता</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>चित्र से निकालें</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>चित्र में छिपाएँ</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>यह छवि इतनी छोटी है कि इसमें कोई भी फ़ाइल छिपाई नहीं जा सकती। कोई बड़ी छवि चुनें।</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>चुनी गई फ़ाइल आपकी छवि की क्षमता से बड़ी है। अधिकतम फ़ाइल आकार:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>चुनी गई छवि चुनी गई फ़ाइल रखने के लिए बहुत छोटी है। न्यूनतम छवि आकार:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>स्टेग्नोग्राफ़ी</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>स्टेगनोग्राफ़ी सफल</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>कार्य रोका जा रहा है ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>सफलतापूर्वक डिक्रिप्ट किया गया</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>एन्क्रिप्शन सफल</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>निष्कर्षण सफल</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>फ़ोटो लें</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>यूनिट का नाम</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>एक त्रुटि हुई है। संबंधित फ़ाइलों और उनके DNA की मौजूदगी जाँचें।</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>DNA फ़ाइल नहीं खोली जा सकी</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA नहीं चुना गया</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>फ़ाइल नहीं चुनी गई</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>फ़ोल्डर नहीं चुना गया</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>छवि नहीं चुनी गई</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>उपयोगकर्ता सफलतापूर्वक बनाया गया</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>यह उपयोगकर्ता नाम पहले से लिया गया है</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>उपयोगकर्ता नाम या ईमेल</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>वर्चुअल यूनिट में जोड़ा गया: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>वर्चुअल यूनिट से हटाया गया: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>जो फ़ाइलें पढ़ी नहीं जा सकीं, वे जोड़ी नहीं गईं:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>वर्चुअल यूनिट नहीं खोली जा सकती:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>वर्चुअल यूनिट सहेजी नहीं जा सकी; सूची वही दिखाती है जो उसमें है:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>फ़ाइल क्षतिग्रस्त या अधूरी है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>इसकी निर्देशिका इतनी प्रविष्टियाँ नहीं रख सकती।</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>फ़ाइल किसी अन्य कार्य या प्रोग्राम द्वारा उपयोग में है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>फ़ाइल पढ़ते या लिखते समय डिस्क ने त्रुटि बताई।</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>इसका हेडर आपकी कुंजी से नहीं खुलता: फ़ाइल क्षतिग्रस्त है, या उसे किसी ऐसी यूनिट से बदल दिया गया है जो आपकी नहीं है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>फ़ाइल मौजूद नहीं है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>डिस्क पर पर्याप्त जगह नहीं बची है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>फ़ाइल वर्चुअल यूनिट नहीं है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>फ़ाइल का उपयोग करने की अनुमति नहीं दी गई।</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>फ़ाइल केवल-पढ़ने योग्य डिस्क या फ़ोल्डर पर है।</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>डिस्क पर मौजूद फ़ाइल अब वह यूनिट नहीं है जो खोली गई थी (उसे बदला गया या कहीं और संशोधित किया गया), और उसमें कुछ नहीं लिखा गया। सूची से यूनिट फिर से खोलें।</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>इस यूनिट के पास की एक पुनर्प्राप्ति फ़ाइल (जिसका नाम .journal पर समाप्त होता है) इस यूनिट की वर्तमान स्थिति के लिए नहीं बनाई गई थी, या पढ़ी नहीं जा सकती। इसका उपयोग नहीं किया गया और इसे जैसा था वैसा ही छोड़ दिया गया। इस यूनिट में बदलाव करने के लिए इसे कहीं और ले जाएँ।</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>आपकी वर्चुअल ड्राइव अस्थायी रूप से अवरुद्ध है। शेष मिनट:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>चयनित यूनिट इस उपयोगकर्ता की नहीं है।</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>मान्य</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>कोड की जाँच हो रही है</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>सत्यापन कोड</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>आपके ईमेल पर एक सत्यापन कोड भेजा गया है। कृपया उसे नीचे लिखें।</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>हमें जानना है कि यह आप ही हैं</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>एन्क्रिप्ट किया गया Velmorant फ़ोल्डर</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Velmorant में प्रवेश</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Velmorant में पंजीकरण</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>यह कार्य करने के लिए अपना कनेक्शन जाँचें।</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>यूनिट का नाम और आकार</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>वर्चुअल यूनिट सफलतापूर्वक बनाई गई</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>वर्चुअल यूनिट सूची</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>वर्चुअल यूनिट सुरक्षा</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>आप इस यूनिट को कैसे एन्क्रिप्ट करना चाहते हैं?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>वर्चुअल ड्राइव संग्रहण</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>वर्चुअल यूनिट</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>आपका मित्र बनना चाहता है।</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant चलने का प्रयास करेगा। लेकिन सर्वोत्तम परिणामों के लिए </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>कम से कम 1024x768 का रिज़ॉल्यूशन होना चाहिए</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>आपकी स्क्रीन का रिज़ॉल्यूशन Velmorant के लिए बहुत छोटा है।</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>कोई फ़ाइल चयनित नहीं</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>एन्क्रिप्शन के लिए छवि BMP प्रारूप में होनी चाहिए। चूँकि यह चुने गए प्रारूप से अलग है, हम आपके लिए रूपांतरण करेंगे। क्या आप सहमत हैं?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>आप कौन हैं?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>लिख रहे हैं ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>गलत पासवर्ड</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>हाँ</translation>
    </message>
</context>
</TS>
