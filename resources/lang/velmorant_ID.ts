<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Akun</translation>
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
        <translation>Semua file</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Semua format gambar yang didukung</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Pesan ruang sekarang</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>फ़ाइल संलग्न करें</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Enkripsi sederhana</translation>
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
        <source>:connection_timeout:</source>
        <translation>Koneksi ditolak atau waktu tunggu habis. Periksa koneksi internet Anda dan coba lagi</translation>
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
        <translation>Buat</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Buat DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Tidak dapat membuat file DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Buat satu file</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>एकल फ़ाइल बनाई जा रही है</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Membuat unit virtual</translation>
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
        <translation>File tidak dapat didekripsi. Isi tidak terbaca atau DNA salah</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>डिक्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Hapus</translation>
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
        <translation>Enkripsi ganda</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Mengunduh</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Penyimpanan dinamis (Disarankan)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>ईमेल</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>एन्क्रिप्ट</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Pemilik file</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>एन्क्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Unit virtual tidak dapat dibuat. Periksa lokasi dan ruang kosong.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Jika Anda ingin file terenkripsi disimpan di folder lain, Anda harus memilihnya</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Format file salah atau tidak didukung</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Gambar yang dipilih terlalu kecil untuk memuat file yang dipilih. Anda harus memilih gambar yang lebih besar.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Gagal mengirim kode. Periksa email dan koneksi internet Anda</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Pilih ukuran yang lebih kecil</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Ukuran unit akan melebihi ruang disk yang tersedia.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>जिस उपयोगकर्ता को आप जोड़ना चाहते हैं, वह पहले से मौजूद है</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Kode berlaku selama 5 menit. Silakan minta kode lagi</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Ekstrak</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Mengekstrak</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Anda belum menentukan nama file yang akan diekstrak.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Tujuan file</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Pilih cara file tujuan akan disimpan</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Gagal membaca file. File tidak valid atau rusak.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>File yang disembunyikan</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>File yang diekstrak</translation>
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
        <source>:finish_register:&lt;/source&gt;
        &lt;source&gt;:finish:</source>
        <translation>Selesai</translation>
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
        <source>:go_back:</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Sembunyikan</translation>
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
        <translation>Kemas seluruh pilihan ke dalam satu file terenkripsi</translation>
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
        <translation>Ukuran unit bersifat variabel dan tidak ada ruang yang dipesan untuk berkas</translation>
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
        <translation>Simpan file asli setelah operasi</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>इस संपर्क ने अभी तक आपका अनुरोध स्वीकार नहीं किया है</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>File terenkripsi menggantikan tempat dan nama file asli</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Sedang masuk...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Ukuran unit tetap dan dapat dipesan saat pembuatan</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Enkripsi hanya untuk saya. File hanya dapat didekripsi oleh pengguna ini.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Enkripsi dengan DNA independen. Anda dapat membagikan DNA sendiri kepada orang yang ingin Anda beri akses ke file.</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Impor unit yang ada</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>उपयोगकर्ता नाम मौजूद नहीं है</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Kode tidak valid</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Tidak dapat membaca file DNA. Format tidak terbaca atau file rusak</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Nama file tidak valid.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Gambar tidak dapat dibaca. Pilih gambar lain.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Nama pengguna atau kata sandi tidak valid.</translation>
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
        <source>:keep_original_files:</source>
        <translation>Simpan file asli</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Pertahankan struktur folder sumber</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Kunci akun tidak dapat dibuat. Tidak ada yang didaftarkan; silakan coba lagi.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Kekuatan kata sandi: Baik</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Kekuatan kata sandi: Tidak dapat diterima</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Kekuatan kata sandi: Rendah</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Kekuatan kata sandi: Sedang</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Kekuatan kata sandi: Tinggi</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Kekuatan kata sandi: Sangat rendah</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unit Virtual Velmorant</translation>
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
        <source>:language_selection:</source>
        <translation>भाषा चयन</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>लोड हो रहा है...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Lokasi</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Masuk</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Cari DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>संदेश लिखें</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Ini adalah asisten pembuatan unit virtual baru. Asisten ini akan memandu Anda sepanjang proses. Drive virtual adalah berkas fisik terenkripsi yang dapat berfungsi sebagai wadah untuk berkas dan folder.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Buat unit virtual baru</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Berikutnya</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Belum punya akun? Daftar!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Tidak ada kamera yang ditemukan di komputer ini.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Tanpa enkripsi (tidak disarankan)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Belum ada file yang dipilih</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>यह संपर्क मान्य नहीं है।</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Tidak ada unit virtual yang terbuka</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Item berikut berada setelah file paket dan tidak didekripsi:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>नहीं मिला</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Pengguna yang dimasukkan harus pernah masuk secara 'Online' sebelumnya.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Buka file</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Buka folder</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operasi dibatalkan</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partisi terpilih</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Ukuran partisi</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Kata sandi</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Sebelumnya</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Ruang tersisa</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Ulangi kata sandi</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Ganti file asli</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Opsi ini akan menghapus file secara permanen setelah dienkripsi. Gunakan dengan hati-hati.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Ambil ulang</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Simpan sebagai...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>File tidak dapat disimpan di folder tersebut.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Simpan di folder yang sama</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Simpan drive virtual baru sebagai ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Pilih file</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Telusuri...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Pilih gambar</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Gambar:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Pilih satu per satu</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>File tidak dapat dikirim.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Mengirim</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Mengirim kode validasi</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Nama saya</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>प्रोफ़ाइल देखें</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Item berikut tidak dapat dibaca dan dilewati:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Folder tertentu</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA independen</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Kapasitas tetap</translation>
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
        <source>:stegano_oversize_file:</source>
        <translation>File yang dipilih lebih besar daripada yang dapat dimuat gambar Anda. Ukuran file maksimum:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Gambar yang dipilih terlalu kecil untuk memuat file yang dipilih. Ukuran gambar minimum:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>स्टेग्नोग्राफ़ी</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Steganografi berhasil</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Menghentikan operasi ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Berhasil didekripsi</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Enkripsi berhasil</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Ekstraksi berhasil</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Ambil foto</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nama unit</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Terjadi kesalahan. Periksa keberadaan file yang terlibat dan DNA-nya.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Tidak dapat membuka file DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>File belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Folder belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Gambar belum dipilih</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Pengguna berhasil dibuat</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>उपयोगकर्ता नाम या ईमेल</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nama pengguna</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Drive virtual Anda diblokir sementara. Sisa menit:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Unit yang dipilih bukan milik pengguna ini.</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Memvalidasi kode</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Kode validasi telah dikirim ke email Anda. Silakan tulis di bawah ini.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Kami perlu tahu bahwa ini memang Anda</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Masuk ke Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Pendaftaran di Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>यह कार्य करने के लिए अपना कनेक्शन जाँचें।</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nama dan ukuran unit</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unit virtual berhasil dibuat</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Daftar unit virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Keamanan unit virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Bagaimana Anda ingin mengenkripsi unit ini?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Penyimpanan drive virtual</translation>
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
        <translation>Belum ada berkas yang dipilih</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Untuk enkripsi, gambar harus berformat BMP. Karena format ini berbeda dari yang dipilih, kami akan mengonversinya untuk Anda. Apakah Anda setuju?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Siapa Anda?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>लिख रहे हैं ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Kata sandi salah</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>हाँ</translation>
    </message>
</context>
</TS>
